// The mark glyphs (cursors, icons, player icons) of one texture dictionary. Glyphs 72-79 are the
// pad-button glyphs of the controller in use.
#pragma once

#include "foundation/core/Singleton.h"

#include <cstdint>
#include <memory>

namespace QX2D {

class TXD;

class Mark : public Utility::Singleton<Mark> {
public:
    // Loads "MARK_00.txd" of the language folder.
    Mark();
    explicit Mark(std::shared_ptr<TXD> dictionary) : m_dictionary(std::move(dictionary)) {}
    ~Mark() override;

    // The instance drawn through: the singleton, or the one a test installed.
    static Mark& Current();
    static void SetCurrent(Mark* mark);

    // Draws glyph n with its top-left corner at (x, y); a negative palette row is row 0.
    void Draw(std::int32_t glyph, float x, float y, float scaleX, float scaleY, std::int32_t paletteRow,
              std::uint32_t colour);
    // The pad-button code drawn for glyph n, or -1 when the glyph comes from the dictionary.
    static std::int32_t PadCodeOf(std::int32_t glyph);

    const std::shared_ptr<TXD>& GetDictionary() const { return m_dictionary; }

private:
    std::shared_ptr<TXD> m_dictionary;
};

// Draws palette part n of a dictionary with its top-left at (x, y): the row is scaled by the
// dictionary's palette format; pictures at one third of screen scale are tripled.
void DrawPalettePart(TXD& dictionary, std::int32_t part, float x, float y, float scaleX, float scaleY,
                     std::int32_t paletteRow, std::uint32_t colour);

} // namespace QX2D
