/*
 * Fills a table of function pointers to the chunk reader and the draw layer and hands it to CFont.
 */
#include "graphics/FontServices.h"

#include "foundation/CFont.h"
#include "graphics/CChunk.h"
#include "graphics/Draw.h"

namespace {

// Repacks the reader's result as CFont's own type; the braces fill by position, so the order must
// follow CFont::Chunk's fields.
CFont::Chunk FindChunk(const void* list, std::size_t size, const char* name) {
    const CChunk::Result found = CChunk::Find(list, size, name);
    return {found.size, found.data, found.found};
}

} // namespace

void InstallFontServices() {
    CFont::Services services;
    services.validateChunks = &CChunk::Validate;
    services.findChunk = &FindChunk;
    services.setShader = &Draw::SetShader;
    services.setProjection = &Draw::SetProjection;
    services.resetViewport = &Draw::ResetViewport;
    CFont::SetServices(services);
}
