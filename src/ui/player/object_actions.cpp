/*
 * Carries out the player's object actions on a page: transport commands for media players and
 * slide shows, and loading a file into objects. Both actions go through ForEachNamedObject, which
 * walks the page's objects in order, keeps those whose name matches and whose kind passes a filter
 * on the Properties variant, and asks PageControls for each one's widget. The widget's
 * ObjectOperations does the actual work. Objects without a control or without ObjectOperations are
 * skipped with no error.
 */
#include "object_actions.h"

#include "actions/encoded_targets.h"
#include "ui/common/model_conversion.h"
#include "ui/objects/object_operations.h"

#include <QString>

namespace carvelle::ui {

namespace {

// A fold over the listed kinds: true when the object's Properties variant holds any one of them.
template <typename... Kinds> bool IsOneOf(const TAutoObject& object) {
    return (std::holds_alternative<Kinds>(object.Properties) || ...);
}

// The controls of the objects with that name, in object order, for the kinds `wanted` takes.
template <typename Wanted, typename Apply>
void ForEachNamedObject(const PageControls& page, const std::string& name, Wanted wanted,
                        Apply apply) {
    for (std::size_t i = 0; i < page.Objects.size(); ++i) {
        if (page.Objects[i].Command.Name == name && wanted(page.Objects[i])) {
            // A null control from ControlAt is skipped; every other match gets the action, not
            // only the first.
            if (QWidget* control = page.ControlAt(i)) {
                apply(control);
            }
        }
    }
}

// FirstBack maps to First and LastStep to Last; any other code falls to default and does nothing.
void Operate(ObjectOperations& operations, ActionCode code) {
    switch (code) {
    case ActionCode::Play:
        operations.Play();
        break;
    case ActionCode::Stop:
        operations.Stop();
        break;
    case ActionCode::Pause:
        operations.Pause();
        break;
    case ActionCode::Previous:
        operations.Previous();
        break;
    case ActionCode::Next:
        operations.Next();
        break;
    case ActionCode::FirstBack:
        operations.First();
        break;
    case ActionCode::LastStep:
        operations.Last();
        break;
    default:
        break;
    }
}

} // namespace

bool RunTransport(const PageControls& page, ActionCode code, const std::string& name) {
    ForEachNamedObject(page, name, IsOneOf<kinds::MediaPlayer, kinds::SlideShow>,
                       [code](QWidget* control) {
                           if (ObjectOperations* operations = ObjectOperations::Of(control)) {
                               Operate(*operations, code);
                           }
                       });
    // True even when no object has that name or none has operations.
    return true;
}

bool LoadFileWithObject(const PageControls& page, const std::string& projectFolder,
                        const std::string& target) {
    // An empty optional means the target is not a load set.
    const std::optional<LoadSet> set = ParseLoadSet(target);
    if (!set || set->ObjectName.empty() || set->File.empty()) {
        return false;
    }
    // Resolved once against the project folder and shared by every matching object.
    const QString file = ProjectFilePath(projectFolder, set->File);
    const auto takesFiles =
        IsOneOf<kinds::Image, kinds::Text, kinds::ScrollText, kinds::TextBox, kinds::RichText,
                kinds::Avi, kinds::Explorer, kinds::MediaPlayer, kinds::SlideShow,
                kinds::SimpleText, kinds::Flash>;
    ForEachNamedObject(page, set->ObjectName, takesFiles, [&file](QWidget* control) {
        if (ObjectOperations* operations = ObjectOperations::Of(control)) {
            operations->LoadFile(file);
        }
    });
    return true;
}

} // namespace carvelle::ui
