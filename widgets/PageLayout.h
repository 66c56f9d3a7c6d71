#pragma once

#include <QGridLayout>
#include <QLayout>

#include <type_traits>

// The timing and descriptor pages must fit the window's fixed 329-pixel page height, which
// was laid out for small paddings: their groups use these tight margins and spacings.
namespace PageLayout {

template <typename Layout>
Layout* Tight(Layout* layout, int spacing = 2) {
  layout->setContentsMargins(6, 2, 6, 4);
  layout->setSpacing(spacing);
  // Labels and their boxes keep some air between them.
  if constexpr (std::is_base_of_v<QGridLayout, Layout>) layout->setHorizontalSpacing(6);
  return layout;
}

// A layout inside another one: no margins of its own.
template <typename Layout>
Layout* Bare(Layout* layout, int spacing = 2) {
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  if constexpr (std::is_base_of_v<QGridLayout, Layout>) layout->setHorizontalSpacing(6);
  return layout;
}

}  // namespace PageLayout
