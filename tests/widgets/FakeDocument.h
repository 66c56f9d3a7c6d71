#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "widgets/Document.h"

// The smallest owner of a document, for page tests without the window: the image in a
// vector, every hex refresh recorded, commands run as they come.
class FakeDocument final : public Document {
public:
  explicit FakeDocument(std::vector<uint8_t> image) : mImage(std::move(image)) {
    mpTable = mImage.data();
    mTableSize_UL = static_cast<uint32_t>(mImage.size());
  }
  void UpdateHexaViewer(uint32_t n) override { refreshes.push_back(n); }
  InputValidation& validation() override { return mValidation; }
  bool ValidatePendingInput() override { return mValidation.validatePending(); }
  void RunCommand(const std::function<void()>& command) override { command(); }

  const std::vector<uint8_t>& image() const { return mImage; }

  // The n of every UpdateHexaViewer(n), in order.
  std::vector<uint32_t> refreshes;

private:
  std::vector<uint8_t> mImage;
  InputValidation mValidation;
};
