// Writes what the designer keeps beside itself that the build makes: the shipped page and
// object templates and the sample CDs. make_program_files <program-folder>
#include "designer/shipped_templates.h"
#include "designer/template_library.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_program_files <program-folder>\n");
        return 2;
    }
    const std::filesystem::path program = argv[1];
    if (!carvelle::WriteShippedTemplates(program / carvelle::kTemplatesFolderName) ||
        !carvelle::WriteSampleCds(program)) {
        std::fprintf(stderr, "make_program_files: writing into %s failed\n", argv[1]);
        return 1;
    }
    return 0;
}
