// Kind rows of the media kinds: AVI, Explorer, MediaPlayer, SlideShow and Flash.

#include "graphics/transitions.h"
#include "property_row_kit.h"

namespace carvelle::props {

namespace {

using namespace kinds;

// These are the stored ExplorerType values; the word list below gives them in the order File,
// WebSite, Folder, so each word carries its value explicitly and is not tied to its position.
constexpr std::uint8_t kFolderType = 0;
constexpr std::uint8_t kWebSiteType = 1;
constexpr std::uint8_t kFileType = 2;

// Value 0 is "Random"; each transition 1 to kTransitionCount becomes the word "n-Name", for
// example "3-" followed by the name of transition 3. FindTransition is dereferenced directly, so
// it must return a transition for every n in range.
std::vector<ChoiceWord> TransitionWords() {
    std::vector<ChoiceWord> words{{"Random", 0}};
    for (std::int32_t n = 1; n <= kTransitionCount; ++n) {
        words.push_back({std::to_string(n) + "-" + FindTransition(n)->Name, n});
    }
    return words;
}

// The rows depend on the target, because the second row is chosen by the target's current
// ExplorerType.
std::vector<PropertyRow> ExplorerRows(const RowTarget& target) {
    std::vector<PropertyRow> rows;
    PropertyRow type = ChoiceRow(
        "ExplorerType", {{"File", kFileType}, {"WebSite", kWebSiteType}, {"Folder", kFolderType}},
        KindField<Explorer>(&Explorer::ExplorerType));
    // The next row is named after the type.
    type.Set = [set = type.Set](const RowTarget& t, const std::string& text) {
        EditOutcome outcome = set(t, text);
        // RebuildRows is set only on a real change, so the grid rebuilds and the second row's
        // label and picker switch with the new type; reselecting the same type causes no rebuild.
        outcome.RebuildRows = outcome.Changed;
        return outcome;
    };
    rows.push_back(std::move(type));
    // All three second rows edit the same Target string, so after switching type the old value
    // stays and appears under the new label.
    const FieldOf<std::string> targetField = KindField<Explorer>(&Explorer::Target);
    const Explorer* explorer = KindBlock<Explorer>(target);
    // With no Explorer block the WebSite layout is used; a type value other than 0, 1 or 2 leaves
    // only the type row.
    switch (explorer ? explorer->ExplorerType : kWebSiteType) {
    case kFolderType:
        rows.push_back(FileRow("Folder", FilePicker::Folder, targetField));
        break;
    case kWebSiteType:
        rows.push_back(TextRow("WebSiteURL", targetField));
        break;
    case kFileType:
        rows.push_back(FileRow("FileName", FilePicker::AnyFile, targetField));
        break;
    default:
        break;
    }
    return rows;
}

// MediaPlayer and SlideShow end alike.
template <class K> void AddPlayerRows(std::vector<PropertyRow>& rows) {
    rows.push_back(BooleanRow("Play", KindField<K>(&K::Play)));
    rows.push_back(BooleanRow("Loop", KindField<K>(&K::Loop)));
    rows.push_back(BooleanRow("ControlBar", KindField<K>(&K::ControlBar)));
    rows.push_back(BooleanRow("Border", KindField<K>(&K::Border)));
}

std::vector<PropertyRow> SlideShowRows() {
    // Member narrows the SlideShow Settings field to one TPSImage member per row.
    const FieldOf<TPSImage> settings = KindField<SlideShow>(&SlideShow::Settings);
    std::vector<PropertyRow> rows;
    rows.push_back(
        FileRow("WorkFolder", FilePicker::Folder, KindField<SlideShow>(&SlideShow::WorkFolder)));
    rows.push_back(ChoiceRow("Style", TransitionWords(), Member(settings, &TPSImage::Style)));
    rows.push_back(ChoiceRow(
        "ImageStyle", WordsInOrder({"Normal", "Center", "Stretch", "ShrinkFit", "EnlargeFit"}),
        Member(settings, &TPSImage::ImageStyle)));
    // Step runs from 1 to 100, StepDelay from 0 to 1000, and Interval must be at least 1.
    rows.push_back(IntegerRow("Step (%)", Member(settings, &TPSImage::Step), {1, 100}));
    rows.push_back(IntegerRow("StepDelay (ms)", Member(settings, &TPSImage::StepDelay), {0, 1000}));
    rows.push_back(IntegerRow("Interval (ms)", Member(settings, &TPSImage::Interval), {1}));
    rows.push_back(ColourRow("BackColor", Member(settings, &TPSImage::BackColor)));
    AddPlayerRows<SlideShow>(rows);
    return rows;
}

} // namespace

// Only Explorer (kind 11) needs the target, because its rows depend on the stored type; kinds 10,
// 12, 13 and 18 build fixed lists, and any other kind gets none.
std::vector<PropertyRow> MediaFamilyRows(const RowTarget& target, std::uint8_t kind) {
    std::vector<PropertyRow> rows;
    switch (kind) {
    case 10:
        rows.push_back(FileRow("FileName", FilePicker::Avi, KindField<Avi>(&Avi::FileName)));
        break;
    case 11:
        return ExplorerRows(target);
    case 12:
        rows.push_back(FileRow("FileName", FilePicker::AnyFile,
                               KindField<MediaPlayer>(&MediaPlayer::FileName)));
        AddPlayerRows<MediaPlayer>(rows);
        break;
    case 13:
        return SlideShowRows();
    case 18:
        rows.push_back(
            FileRow("MovieFile", FilePicker::Flash, KindField<Flash>(&Flash::MovieFile)));
        rows.push_back(BooleanRow("Loop", KindField<Flash>(&Flash::Loop)));
        rows.push_back(BooleanRow("ContextMenu", KindField<Flash>(&Flash::ContextMenu)));
        break;
    default:
        break;
    }
    return rows;
}

} // namespace carvelle::props
