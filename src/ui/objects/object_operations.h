#pragma once

class QString;
class QWidget;

namespace carvelle::ui {

// What actions ask of a page object's control: the transport of media and slide shows, and
// loading a file into an object. A control offers them by deriving from this class and
// overriding what its kind does; whatever it leaves out does nothing, as does every action on
// a control without this class.
class ObjectOperations {
public:
    virtual void Play() {}
    virtual void Stop() {}
    virtual void Pause() {}
    virtual void Previous() {}
    virtual void Next() {}
    virtual void First() {} // "First/Back"
    virtual void Last() {}  // "Last/Step"
    // `file` is a native path that may not exist; the kind shows it as its own content
    // (picture, text, movie, folder of pictures...) and starts it where it plays.
    virtual void LoadFile(const QString& file) { static_cast<void>(file); }

    static ObjectOperations* Of(QWidget* control);

protected:
    ~ObjectOperations() = default;
};

} // namespace carvelle::ui
