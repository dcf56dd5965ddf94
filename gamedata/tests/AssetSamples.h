#pragma once
// Small valid files of each asset kind, for tests that need an asset but do
// not look inside it.

#include "AssetBytes.h"

namespace zotel::test {

// A plain w x h BM, all pixels `colour`.
inline Bytes sampleBm(std::uint32_t w = 2, std::uint32_t h = 2, std::uint8_t colour = 20,
                      std::uint8_t transparency = 0x36)
{
    Bytes b;
    b.bytes({0x42, 0x4D, 0x20, 0x1E}).u16(w).u16(h).u16(w).u16(0).u8(transparency).u8(0).u16(0).u32(0).zeros(12);
    b.data.insert(b.data.end(), std::size_t{w} * h, colour);
    return b;
}

// An FME with one plain 1 x 2 cell.
inline Bytes sampleFme()
{
    Bytes b;
    b.i32(-1).i32(-2).i32(0).i32(32).zeros(16);
    b.i32(1).i32(2).i32(0).i32(0).zeros(8).bytes({30, 31});
    return b;
}

// A WAX with one action, one view, one frame and one plain 1 x 1 cell.
inline Bytes sampleWax()
{
    Bytes b;
    b.i32(0x00010100).i32(1).i32(1).i32(1).zeros(16).i32(160).zeros(4 * 31);
    b.i32(8).i32(8).i32(5).zeros(16).i32(316).zeros(4 * 31); // action at 160
    b.zeros(16).i32(460).zeros(4 * 31);                       // sequence at 316
    b.i32(0).i32(0).i32(0).i32(492).zeros(16);                // frame at 460
    b.i32(1).i32(1).i32(0).i32(0).zeros(8).u8(40);            // cell at 492
    return b;
}

inline Bytes sample3do()
{
    Bytes b;
    b.text("3DO 1.2\r\n3DONAME SAMPLE\r\nOBJECTS 1\r\nVERTICES 3\r\nOBJECT \"A\"\r\nVERTICES 3\r\n"
           "0: 0 0 0\r\n1: 1 0 0\r\n2: 0 1 0\r\nTRIANGLES 1\r\n0: 0 1 2 15 FLAT\r\n");
    return b;
}

inline Bytes sampleVoc(std::initializer_list<std::uint8_t> samples = {128, 129, 130})
{
    Bytes b;
    b.text("Creative Voice File\x1A").u16(26).u16(0x010A).u16(0x1129);
    b.u8(1).u24(static_cast<std::uint32_t>(samples.size() + 2)).u8(0x9C).u8(0).bytes(samples).u8(0);
    return b;
}

} // namespace zotel::test
