#pragma once

#include "pe_image.h"
#include "pe_writer.h"
#include "resource_directory.h"

namespace carvelle {

// The changes that give an executable a rebuilt resource section. It is written over the old
// one when it fits there; a last section grows; otherwise the section moves to a new section
// after all others (the old one stays, unused). Headers, SizeOfImage, the resource and
// certificate directories and a present checksum follow. Raises ResourceUpdateError when the
// layout leaves no sound place.
PeEdit PlaceResourceSection(TFile& file, const PeImage& image, const ResourceSection& resources,
                            const ResourceTree& tree);

} // namespace carvelle
