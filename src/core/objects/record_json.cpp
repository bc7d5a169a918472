/*
 * Writes the structured kinds of record field as JSON: text effects, lists of font labels,
 * commands and compact actions. The JsonRecordWriter methods each write the field's key and then
 * hand the value to helpers local to this file. WriteEffect nests the Gradual, Shadow and Texture
 * parts as objects inside the effect object. WriteAction writes the action keys that full commands
 * and decoded compact actions share, so both come out the same way. All four writer methods return
 * true.
 */
#include "record_json.h"

namespace carvelle {

namespace {

// Opens an object but writes no key of its own, so the caller must write the key first.
void WriteEffect(JsonWriter& json, const TextEffect& e) {
    json.BeginObject();
    json.Key("Alpha").Value(e.Alpha).Key("Angle").Value(e.Angle).Key("Blur").Value(e.Blur);
    json.Key("HorzMirror").Value(e.HorzMirror).Key("Noise").Value(e.Noise);
    json.Key("Outline").Value(e.Outline).Key("Spray").Value(e.Spray);
    json.Key("VertMirror").Value(e.VertMirror);
    json.Key("Gradual").BeginObject();
    json.Key("Enabled").Value(e.Gradual.Enabled).Key("EndColor").Value(e.Gradual.EndColor);
    json.Key("StartColor").Value(e.Gradual.StartColor).Key("Style").Value(e.Gradual.Style);
    json.EndObject();
    json.Key("Shadow").BeginObject();
    json.Key("Alpha").Value(e.Shadow.Alpha).Key("Blur").Value(e.Shadow.Blur);
    json.Key("Color").Value(e.Shadow.Color).Key("Enabled").Value(e.Shadow.Enabled);
    json.Key("OffsetX").Value(e.Shadow.OffsetX).Key("OffsetY").Value(e.Shadow.OffsetY);
    json.EndObject();
    json.Key("Texture").BeginObject();
    json.Key("Enabled").Value(e.Texture.Enabled).Key("Mode").Value(e.Texture.Mode);
    WriteJsonPicture(json, "Picture", e.Texture.Picture);
    json.EndObject();
    json.EndObject();
}

// Opens and closes no object, so its keys land inside whichever object the caller has open.
void WriteAction(JsonWriter& json, const TCommand& c) {
    json.Key("ActionKind").Value(c.ActionKind).Key("ShowCommand").Value(c.ShowCommand);
    WriteJsonText(json, "Target", c.Target);
    WriteJsonText(json, "Parameters", c.Parameters);
    WriteJsonText(json, "Folder", c.Folder);
    json.Key("CloseAfterAction").Value(c.CloseAfterAction);
}

void WriteCommandJson(JsonWriter& json, const TCommand& c) {
    json.BeginObject();
    WriteAction(json, c);
    // Each pair is a key and a pointer into c, and the loop below writes them in this order.
    const std::pair<const char*, const std::string*> texts[] = {
        {"ClickSound", &c.ClickSound},
        {"MouseDownSound", &c.MouseDownSound},
        {"MouseUpSound", &c.MouseUpSound},
        {"MouseEnterSound", &c.MouseEnterSound},
        {"MouseLeaveSound", &c.MouseLeaveSound},
        {"Cursor", &c.Cursor},
        {"Name", &c.Name},
        {"Comment", &c.Comment},
        {"CommentViewer", &c.CommentViewer},
        {"GraphicCommentViewer", &c.GraphicCommentViewer},
        {"SelectFile", &c.SelectFile},
        {"SelectParameters", &c.SelectParameters},
        {"SelectFolder", &c.SelectFolder},
        {"SelectWait", &c.SelectWait},
    };
    for (const auto& [key, text] : texts) {
        WriteJsonText(json, key, *text);
    }
    json.Key("WindowMoveHandle").Value(c.WindowMoveHandle).Key("Enabled").Value(c.Enabled);
    json.Key("Visible").Value(c.Visible);
    WriteJsonText(json, "GroupName", c.GroupName);
    json.Key("CheckStyleInGroup").Value(c.CheckStyleInGroup).Key("Checked").Value(c.Checked);
    json.EndObject();
}

} // namespace

bool JsonRecordWriter::Effect(const char* name, const TextEffect& v) {
    json_.Key(name);
    WriteEffect(json_, v);
    return true;
}

bool JsonRecordWriter::FontLabels(const char* name, const std::vector<FontLabel>& labels) {
    json_.Key(name).BeginArray();
    for (const FontLabel& label : labels) {
        // The "Effect" key is written here because WriteEffect only opens the value object.
        json_.BeginObject().Key("Effect");
        WriteEffect(json_, label.Effect);
        WriteJsonFont(json_, "Font", label.Font);
        WriteJsonText(json_, "Name", label.Name);
        json_.EndObject();
    }
    json_.EndArray();
    return true;
}

bool JsonRecordWriter::Command(const char* name, const TCommand& v) {
    json_.Key(name);
    WriteCommandJson(json_, v);
    return true;
}

// The key is always "Action", whatever name is passed in.
bool JsonRecordWriter::CompactAction(const char*, const std::string& encoded) {
    TCommand action;
    json_.Key("Action");
    // An empty or undecodable string is written as "Action": "" and still counts as success.
    if (encoded.empty() || !DecodeCompactAction(encoded, action)) {
        json_.Value("");
        return true;
    }
    json_.BeginObject();
    WriteAction(json_, action);
    json_.EndObject();
    return true;
}

} // namespace carvelle
