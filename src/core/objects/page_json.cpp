/*
 * Describes a page as JSON text. It reuses the field sequences of the binary record through a
 * JsonRecordWriter, so names and values match the stored layout. Objects go into an array, each
 * with its kind number, kind name, command, popup menu, graphic comment and kind fields. The text
 * ends with a newline.
 */
#include "page_json.h"

#include "kind_blocks.h"
#include "record_fields.h"
#include "record_json.h"

namespace carvelle {

namespace {

// Keys follow a fixed order of kind, command, menu, picture and properties, unlike the binary
// record, where the popup menu comes before the kind.
void WriteObjectJson(JsonRecordWriter& io, JsonWriter& json, const TAutoObject& object) {
    const std::uint8_t kind = object.Kind();
    json.BeginObject();
    json.Key("Kind").Value(kind).Key("KindName").Value(KindInfoOf(kind).Name);
    io.Command("Command", object.Command);
    fields::MenuFields(io, "PopupMenu", object.PopupMenu);
    // Written for every object, although the binary record stores this picture only when the
    // command's identity is not empty.
    io.Picture("GraphicComment", object.GraphicComment);
    std::visit([&](const auto& block) { fields::KindFields(io, block); }, object.Properties);
    json.EndObject();
}

} // namespace

std::string PageJson(const TPage& page) {
    JsonWriter json;
    JsonRecordWriter io(json);
    json.BeginObject();
    fields::PageHeadFields(io, page);
    fields::MenuFields(io, "MainMenu", page.MainMenu);
    fields::MenuFields(io, "PopupMenu", page.PopupMenu);
    fields::BarsFields(io, page);
    json.Key("Objects").BeginArray();
    for (const TAutoObject& object : page.Objects) {
        WriteObjectJson(io, json, object);
    }
    json.EndArray();
    WriteJsonText(json, "PageName", page.PageName);
    json.EndObject();
    return json.Text() + "\n";
}

} // namespace carvelle
