/*
 * Checks that the video format table and its lookup by code agree, that absent codes give -1, and
 * that sample labels are right.
 */
#include "cea/codec/cea_vic_table.h"

#include <gtest/gtest.h>

namespace {

TEST(VICTable, OrderLookupAndLabels) {
  ASSERT_EQ(kVICListVideoFormats.size(), 155u);
  // Also proves the codes unique, since a duplicate could not return both positions.
  for (std::size_t i = 0; i < kVICListVideoFormats.size(); ++i) {
    EXPECT_EQ(VICListPosition(kVICListVideoFormats[i].VIC), static_cast<int>(i));
  }
  EXPECT_EQ(VICListPosition(128), -1);
  EXPECT_EQ(VICListPosition(192), -1);
  EXPECT_EQ(VICListPosition(220), -1);
  struct Label {
    int32_t Vic;
    const char* Text;
  };
  const Label Labels[] = {{1, "640x480p 60Hz 4:3"},
                          {16, "1920x1080p 60Hz 16:9"},
                          {64, "1920x1080p 100Hz 16:9"},
                          {127, "5120x2160p 2x100Hz 64:27"},
                          {193, "5120x2160p 2x120Hz 64:27"},
                          {219, "4096x2160p 120Hz 64:27"},
                          {0, "Other"}};
  // Codes listed here must exist in the table, because their position is used directly as an
  // index.
  for (const Label& L : Labels) {
    EXPECT_STREQ(kVICListVideoFormats[VICListPosition(L.Vic)].VideoFormat, L.Text);
  }
}

}  // namespace
