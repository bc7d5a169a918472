#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace carvelle::ui {

class SoundOutput;

// Plays one sound file at a time. Media errors never reach the user: a sound that cannot
// play stays silent.
class SoundPlayer : public QObject {
    Q_OBJECT
public:
    explicit SoundPlayer(QObject* parent = nullptr);
    ~SoundPlayer() override;

    void Play(const QString& file);
    void Stop();
    bool IsPlaying() const;

    // Tests hear nothing: every file that would play is handed to the recorder instead.
    static void SetRecorder(std::function<void(const QString&)> recorder);
    // Hands the file to the recorder when one is installed; true then, and nothing may play.
    // Other players of sound and video use it too.
    static bool Record(const QString& file);

private:
    std::unique_ptr<SoundOutput> output_;
    bool recordedPlaying_ = false;
};

} // namespace carvelle::ui
