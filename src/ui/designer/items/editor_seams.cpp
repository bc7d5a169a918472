/*
 * Sends picture and font editing through hooks that can be replaced, each held in a function-local
 * static. When no hook is set, a picture comes from a file chooser and a font from the system font
 * dialog. A hook stays in force for the whole process until it is replaced or reset to null.
 */
#include "editor_seams.h"

#include "ui/common/model_conversion.h"
#include "ui/common/picture_decoder.h"

#include <QFileDialog>
#include <QFontDialog>

namespace carvelle::ui {

namespace {

// A function-local static is built on first use, so any caller in any file sees the same hook.
EditorSeams::PictureEditor& PictureHook() {
    static EditorSeams::PictureEditor hook;
    return hook;
}

EditorSeams::FontEditor& FontHook() {
    static EditorSeams::FontEditor hook;
    return hook;
}

std::optional<Picture> ChoosePictureFile(QWidget* parent, bool iconMode) {
    const QString filter =
        iconMode ? QStringLiteral("Icons (*.ico);;All (*.*)")
                 : QStringLiteral(
                       "Pictures (*.bmp *.jpg *.jpeg *.gif *.png *.ico *.emf *.wmf);;All (*.*)");
    const QString file = QFileDialog::getOpenFileName(parent, QStringLiteral("Open"), {}, filter);
    // An empty path means the chooser was cancelled. The fallback therefore never reports a
    // removed picture; only a hook can return an empty one.
    if (file.isEmpty()) {
        return std::nullopt;
    }
    return ReadPictureFile(file);
}

} // namespace

std::optional<Picture> EditorSeams::EditPicture(QWidget* parent, const Picture& current,
                                                bool iconMode) {
    // An installed hook answers on its own; the fallback is not tried after it.
    if (PictureHook()) {
        return PictureHook()(parent, current, iconMode);
    }
    return ChoosePictureFile(parent, iconMode);
}

std::optional<Font> EditorSeams::EditFont(QWidget* parent, const Font& current) {
    if (FontHook()) {
        return FontHook()(parent, current);
    }
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, ToQFont(current), parent);
    if (!ok) {
        return std::nullopt;
    }
    // A QFont carries no colour, so the current font's colour goes into the result unchanged.
    return ToFont(chosen, current.Color);
}

void EditorSeams::UsePictureEditor(PictureEditor editor) {
    PictureHook() = std::move(editor);
}

void EditorSeams::UseFontEditor(FontEditor editor) {
    FontHook() = std::move(editor);
}

} // namespace carvelle::ui
