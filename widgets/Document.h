#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "cea/codec/cea_extension.h"
#include "edid/edid.h"
#include "widgets/InputValidation.h"
#include "widgets/SharedToolTip.h"

// The document as the pages and editors reach it: the image, one work record of each
// base-block kind, the CTA extension records, and the few services of whoever owns them (the
// main window, or a test): refresh the hex view, check the pending input, run a command guarded.
class Document {
public:
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // The whole image, block k at byte 128 k; null and 0 while there is no document. Always
  // replaced through the owner's SetImage, so that the pointer never outlives its buffer.
  uint8_t* mpTable = nullptr;
  uint32_t mTableSize_UL = 0;
  // True while the pages are refilled from the image; commit handlers do nothing then.
  bool mLoading = false;

  // Work records, filled by the Get functions and encoded by the Set functions.
  _EDIDSTRUCTURE* const mpEDIDStruct_X = &mRecords.EDIDStruct;
  char* const mpIdManuName_c = mRecords.IdManuName;
  char* const mpIdProductCode_c = mRecords.IdProductCode;
  uint32_t* const mpSerialNumber = &mRecords.SerialNumber;
  _MANUFACTURETIME* const mpManuTime_X = &mRecords.ManuTime;
  _VIDEOINPUTDEF* const mpVideoInput_X = &mRecords.VideoInput;
  float* const mpGamma_f = &mRecords.Gamma;
  _SCREENSIZE* const mpScreenSize_X = &mRecords.ScreenSize;
  _FEATURESUPPORT* const mpFeatureSupport_X = &mRecords.FeatureSupport;
  _CHROMAPOINT* const mpChromaPoint_X = &mRecords.ChromaPoint;
  _ESTABLISHEDTIMINGS* const mpEstablTimings_X = &mRecords.EstablTimings;
  _STANDARDTIMING* const mpStandardTimings_X = mRecords.StandardTimings;
  _DETAILEDTIMING* const mpDetailedTiming_X = &mRecords.DetailedTiming;
  _DISPLAYDESCRIPTOR* const mpDisplayDescriptor_X = &mRecords.DisplayDescriptor;

  // The tooltip shared by the hex panels, the pages and every editor.
  SharedToolTip toolTipHexa;

  // One record per CTA extension block, in block order; record k is edited by the extension
  // page on tab 4 + k. Reallocated on every add and remove: never keep an address.
  std::vector<_CEAEXTENSION> mpCEAExtensionTable_X;

  // Shows the image's first n bytes (clamped to the image) in the hex view.
  virtual void UpdateHexaViewer(uint32_t n) = 0;
  // The focus-leave checks of the pages' text boxes.
  virtual InputValidation& validation() = 0;
  // Validates the input of the box that holds the focus; false when it was refused.
  virtual bool ValidatePendingInput() = 0;
  // Runs a command so that nothing it throws reaches the event loop.
  virtual void RunCommand(const std::function<void()>& command) = 0;

protected:
  Document() = default;
  ~Document() = default;

  struct WorkRecords {
    _EDIDSTRUCTURE EDIDStruct{};
    char IdManuName[4]{};
    char IdProductCode[5]{};
    uint32_t SerialNumber = 0;
    _MANUFACTURETIME ManuTime{};
    _VIDEOINPUTDEF VideoInput{};
    float Gamma = 0.0f;
    _SCREENSIZE ScreenSize{};
    _FEATURESUPPORT FeatureSupport{};
    _CHROMAPOINT ChromaPoint{};
    _ESTABLISHEDTIMINGS EstablTimings{};
    _STANDARDTIMING StandardTimings[8]{};
    _DETAILEDTIMING DetailedTiming{};
    _DISPLAYDESCRIPTOR DisplayDescriptor{};
  };
  WorkRecords mRecords;
};
