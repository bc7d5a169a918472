/*
 * Writes an opened project's source, as a number, and its header fields as one JSON object, ending
 * the text with a newline.
 */
#include "project_json.h"

#include "objects/record_json.h"
#include "project_fields.h"

namespace carvelle {

std::string ProjectInfoJson(ProjectSource source, const ProjectHeader& header) {
    JsonWriter json;
    JsonRecordWriter io(json);
    json.BeginObject();
    json.Key("Source").Value(static_cast<std::int32_t>(source));
    fields::ProjectHeaderFields(io, header);
    json.EndObject();
    return json.Text() + "\n";
}

} // namespace carvelle
