#pragma once

#include <cstdint>
#include <span>
#include <sstream>
#include <string>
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
