// Kind rows of the input kinds a page submits: Edit, RadioButton and CheckBox.

#include "property_row_kit.h"

namespace carvelle::props {

namespace {

using namespace kinds;

// Only the first character typed is kept; the cell shows what was kept.
PropertyRow PasswordCharRow() {
    PropertyRow row;
    row.Name = "PasswordChar";
    row.Kind = RowKind::Text;
    row.Get = [](const RowTarget& target) {
        const Edit* edit = KindBlock<Edit>(target);
        // A PasswordChar of 0 means no masking character and shows as an empty cell; a target with
        // no Edit block also shows empty.
        if (!edit || edit->PasswordChar == 0) {
            return std::string();
        }
        return std::string(1, static_cast<char>(edit->PasswordChar));
    };
    // Set captures the getter so the cell is refreshed through the same rule it is read by, e.g.
    // typing "*abc" stores '*' and the cell then shows "*".
    row.Set = [get = row.Get](const RowTarget& target, const std::string& text) {
        Edit* edit = KindBlock<Edit>(target);
        if (!edit) {
            // A target with no Edit block cannot hold the value, so the edit is refused before
            // anything is written.
            return Refusal({});
        }
        // Empty text stores 0 and clears the mask; otherwise only the first byte is cast, so a
        // character encoded in several bytes keeps just its lead byte.
        const auto kept = static_cast<std::uint8_t>(text.empty() ? 0 : text[0]);
        // The comparison runs before the assignment so the outcome reports whether the stored byte
        // really moved; retyping the same character reports no change.
        const bool changed = kept != edit->PasswordChar;
        edit->PasswordChar = kept;
        return Stored(get(target), changed);
    };
    return row;
}

// Most Edit rows bind straight to one Edit field through KindField; MaxLength, TabOrder and
// AllowRetry take 0 as their lowest value.
std::vector<PropertyRow> EditRows() {
    std::vector<PropertyRow> rows;
    rows.push_back(TextRow("Text", KindField<Edit>(&Edit::Text)));
    rows.push_back(FontRow("Font", KindField<Edit>(&Edit::Font)));
    rows.push_back(ColourRow("Color", KindField<Edit>(&Edit::Color)));
    rows.push_back(BooleanRow("Border", KindField<Edit>(&Edit::Border)));
    rows.push_back(BooleanRow("AutoHeight", KindField<Edit>(&Edit::AutoHeight)));
    rows.push_back(ChoiceRow("CharCase", WordsInOrder({"Normal", "UpperCase", "LowerCase"}),
                             KindField<Edit>(&Edit::CharCase)));
    rows.push_back(IntegerRow("MaxLength", KindField<Edit>(&Edit::MaxLength), {0}));
    rows.push_back(PasswordCharRow());
    rows.push_back(IntegerRow("TabOrder", KindField<Edit>(&Edit::TabOrder), {0}));
    rows.push_back(TextRow("AccurateText", KindField<Edit>(&Edit::AccurateText)));
    rows.push_back(IntegerRow("AllowRetry", KindField<Edit>(&Edit::AllowRetry), {0}));
    rows.push_back(TextRow("ErrorMessage", KindField<Edit>(&Edit::ErrorMessage)));
    rows.push_back(TextRow("ErrorCaption", KindField<Edit>(&Edit::ErrorCaption)));
    rows.push_back(TextRow("FailedMessage", KindField<Edit>(&Edit::FailedMessage)));
    rows.push_back(TextRow("FailedCaption", KindField<Edit>(&Edit::FailedCaption)));
    // TextList is edited through a text editor rather than typed into the cell.
    rows.push_back(
        TextEditorRow("TextList", EditorKind::Text, "[Items]", KindField<Edit>(&Edit::TextList)));
    return rows;
}

// The rows bind through the block of kind K but name members of Agreement, so one row list serves
// both RadioButton and CheckBox.
template <class K> std::vector<PropertyRow> AgreementRows() {
    std::vector<PropertyRow> rows;
    rows.push_back(TextRow("Caption", KindField<K>(&Agreement::Caption)));
    rows.push_back(FontRow("Font", KindField<K>(&Agreement::Font)));
    rows.push_back(ColourRow("Color", KindField<K>(&Agreement::Color)));
    rows.push_back(ChoiceRow("Alignment", WordsInOrder({"Left", "Right"}),
                             KindField<K>(&Agreement::Alignment)));
    rows.push_back(BooleanRow("Checked", KindField<K>(&Agreement::Checked)));
    rows.push_back(BooleanRow("WordWrap", KindField<K>(&Agreement::WordWrap)));
    rows.push_back(IntegerRow("TabOrder", KindField<K>(&Agreement::TabOrder), {0}));
    rows.push_back(BooleanRow("NeedCheck", KindField<K>(&Agreement::NeedCheck)));
    rows.push_back(TextRow("ErrorMessage", KindField<K>(&Agreement::ErrorMessage)));
    rows.push_back(TextRow("ErrorCaption", KindField<K>(&Agreement::ErrorCaption)));
    // This row reads the object's Command.SelectFile rather than the kind block; its check is true
    // only when an object is present and SelectFile is non-empty.
    rows.push_back(EditorRow("SelectForOpen/Run", EditorKind::SelectFile, "[Settings]",
                             [](const RowTarget& target) {
                                 return target.Object && !target.Object->Command.SelectFile.empty();
                             }));
    return rows;
}

} // namespace

// Kinds 14, 15 and 16 select the Edit, RadioButton and CheckBox rows; any other kind gets an empty
// list.
std::vector<PropertyRow> InputFamilyRows(std::uint8_t kind) {
    switch (kind) {
    case 14:
        return EditRows();
    case 15:
        return AgreementRows<RadioButton>();
    case 16:
        return AgreementRows<CheckBox>();
    default:
        return {};
    }
}

} // namespace carvelle::props
