#pragma once

#include "cea/codec/cea_extension.h"
#include "common/corpus.h"
#include "edid/edid_block.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// Hex text such as "E3 12 00 00" to bytes, for readable tables of data blocks.
inline std::vector<uint8_t> HexBytes(const std::string& Text) {
  std::vector<uint8_t> Bytes;
  std::istringstream In(Text);
  std::string Pair;
  while (In >> Pair) {
    Bytes.push_back(static_cast<uint8_t>(std::stoul(Pair, nullptr, 16)));
  }
  return Bytes;
}

inline std::string HexText(const std::vector<uint8_t>& Bytes) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string Text;
  for (uint8_t Byte : Bytes) {
    if (!Text.empty()) {
      Text += ' ';
    }
    Text += kDigits[Byte >> 4];
    Text += kDigits[Byte & 15];
  }
  return Text;
}

// Decodes Bytes (the whole view a decoder gets, held in a buffer of exactly that size so that an
// over-read shows under ASan) into a fresh zero-filled element, then encodes that element.
template <typename Element, typename Decode, typename Encode>
std::string RoundTrip(const std::string& In, Decode DecodeFn, Encode EncodeFn, Element* pOut = nullptr) {
  const std::vector<uint8_t> Bytes = HexBytes(In);
  Element Decoded{};
  DecodeFn(std::span<const uint8_t>(Bytes), &Decoded);
  std::vector<uint8_t> Out;
  EncodeFn(&Decoded, Out);
  if (pOut != nullptr) {
    *pOut = Decoded;
  }
  return HexText(Out);
}

template <typename Element, typename DefaultFn, typename Encode>
std::string DefaultBytes(DefaultFn Default, Encode EncodeFn) {
  Element Fresh{};
  Default(&Fresh);
  std::vector<uint8_t> Out;
  EncodeFn(&Fresh, Out);
  return HexText(Out);
}

// Count copies of Bytes (hex), space-separated: "00" and 3 give "00 00 00".
inline std::string Repeat(const std::string& Bytes, int Count) {
  std::string Text;
  for (int i = 0; i < Count; ++i) Text += (Text.empty() ? "" : " ") + Bytes;
  return Text;
}

// An image of a base block and extension blocks; each extension is given as its first bytes
// (hex), the rest of the block zero, every checksum right.
inline std::vector<uint8_t> ImageWith(const std::vector<std::string>& Extensions, int ListedExtensions = -1) {
  std::vector<uint8_t> Image(128 * (1 + Extensions.size()), 0);
  const uint8_t Header[8] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
  std::copy(Header, Header + 8, Image.begin());
  Image[126] = static_cast<uint8_t>(ListedExtensions >= 0 ? ListedExtensions : Extensions.size());
  for (std::size_t i = 0; i < Extensions.size(); ++i) {
    const std::vector<uint8_t> Bytes = HexBytes(Extensions[i]);
    std::copy(Bytes.begin(), Bytes.end(), Image.begin() + 128 * (i + 1));
  }
  SetChecksum(Image.data(), static_cast<uint32_t>(Image.size()));
  return Image;
}

// Bytes 0 .. Count - 1 of extension block Block as hex.
inline std::string BlockHex(const std::vector<uint8_t>& Image, std::size_t Block, std::size_t Count) {
  return HexText(std::vector<uint8_t>(Image.begin() + 128 * Block, Image.begin() + 128 * Block + Count));
}

// A CTA revision 3 header followed by Body, with byte 2 pointing just past Body.
inline std::string Revision3(const std::string& Body, const std::string& Flags = "00") {
  const std::size_t Bytes = HexBytes(Body).size();
  char d[3];
  std::snprintf(d, sizeof d, "%02X", static_cast<unsigned>(4 + Bytes));
  return "02 03 " + std::string(d) + " " + Flags + " " + Body;
}

// The CTA extensions of Image, as the walk counts them.
inline uint8_t ExtensionCount(const std::vector<uint8_t>& Image) {
  uint8_t Count = 0;
  GetCEAExtensionNb(Image.data(), static_cast<uint32_t>(Image.size()), &Count);
  return Count;
}

inline _CEAEXTENSION Decoded(const std::vector<uint8_t>& Image, uint8_t Index = 0) {
  _CEAEXTENSION Record;
  GetCEAExtension(Image.data(), static_cast<uint32_t>(Image.size()), Index, &Record);
  return Record;
}

// Decodes extension Index, writes it back and returns the rewritten image (or the code).
inline uint8_t Rewrite(std::vector<uint8_t>& Image, uint8_t Index = 0) {
  const _CEAEXTENSION Record = Decoded(Image, Index);
  return SetCEAExtension(Image.data(), &Record, static_cast<uint32_t>(Image.size()));
}

// A row of a vendor-specific table: the decoder's view (header first, clipped as the frame clips
// it), what the element encodes back to, and the length and OUI it holds.
struct VendorCase {
  const char* Name;
  std::string In;
  std::string Out;
  uint8_t Length;
  uint32_t OUI;
};

// A tag-3 element read from its block bytes (header first), as the block walk reads it.
inline _CEAVENDORSPECBLOCK VendorSpecElement(const std::string& Block) {
  const std::vector<uint8_t> Bytes = HexBytes(Block);
  _CEAVENDORSPECBLOCK E{};
  DecodeVendorSpecBlock(std::span<const uint8_t>(Bytes), &E);
  return E;
}

inline std::string VendorSpecText(const _CEAVENDORSPECBLOCK& E) {
  std::vector<uint8_t> Out;
  EncodeVendorSpecBlock(&E, Out);
  return HexText(Out);
}

// The tag-3 blocks of the corpus images whose OUI is OUI, each with a trace label (the file and
// the block's bytes).
inline std::vector<std::pair<std::string, _CEAVENDORSPECBLOCK>> CorpusVendorSpecBlocks(uint32_t OUI) {
  std::vector<std::pair<std::string, _CEAVENDORSPECBLOCK>> Blocks;
  for (const auto& Path : kestrune::test::CorpusFiles()) {
    const std::vector<uint8_t> Image = kestrune::test::ReadFileBytes(Path);
    const uint8_t Count = ExtensionCount(Image);
    for (uint8_t k = 0; k < Count; ++k) {
      for (const _CEAVENDORSPECBLOCK& E : Decoded(Image, k).pVendorSpecBlock_X) {
        if (E.IEEEId_UL == OUI) Blocks.emplace_back(Path.filename().string() + " " + VendorSpecText(E), E);
      }
    }
  }
  return Blocks;
}
