#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QString>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "WindowTestSupport.h"
#include "common/corpus.h"
#include "pages/cea/CEABlockEditor.h"
#include "pages/cea/CEAExtension.h"

// The one harness of the CTA page and data-block editor tests: bytes as text, one image
// builder (with a fill to an exact free space), the codec's own rewrite as the baseline of
// "only this field changed", corpus images and blocks by name, one window class, and keys
// and paste as a user gives them.
namespace CEATest {

using Bytes = std::vector<uint8_t>;

// ---- Bytes as text ------------------------------------------------------------------------

// "E2 00 E7" (any blanks between the pairs) as bytes.
inline Bytes HexBytes(std::string_view text) {
  Bytes bytes;
  std::string digits;
  for (char c : text) {
    if (c == ' ') continue;
    digits.push_back(c);
    if (digits.size() == 2) {
      bytes.push_back(static_cast<uint8_t>(std::stoul(digits, nullptr, 16)));
      digits.clear();
    }
  }
  return bytes;
}

// Bytes as "E2 00 E7", for comparisons that print well when they fail.
inline QString Hex(const Bytes& bytes) {
  QStringList cells;
  for (uint8_t b : bytes) cells << QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper();
  return cells.join(QLatin1Char(' '));
}

// ---- Messages ----------------------------------------------------------------------------

// The refusals of an edit or an add that needs more room than the extension has left, in the
// page's wording and in the wording of the editors that check their own room.
inline const QString kNoSpace = QStringLiteral("No enough empty space in this CEA extension to proceed.\n"
                                               "You have to add a new CEA extension.");
inline const QString kNoSpaceCTA = QStringLiteral("No enough empty space in this CTA extension to proceed.\n"
                                                  "You have to add a new CTA extension.");

// ---- Images -------------------------------------------------------------------------------

// A CTA block: tag 02, the revision, byte 2 = d, byte 3 = flags, then `content` from byte 4
// (data blocks, then descriptors); the checksum is left to the caller.
inline Bytes CTABlock(uint8_t revision, uint8_t d, uint8_t flags, const Bytes& content = {}) {
  Bytes block(128, 0);
  block[0] = 0x02;
  block[1] = revision;
  block[2] = d;
  block[3] = flags;
  std::copy_n(content.begin(), std::min<std::size_t>(content.size(), 124), block.begin() + 4);
  return block;
}
inline Bytes CTABlock(uint8_t revision, uint8_t d, uint8_t flags, std::initializer_list<uint8_t> content) {
  return CTABlock(revision, d, flags, Bytes(content));
}

// One CTA extension as the tests describe it: its data blocks, the 18-byte timing descriptors
// after them, its revision and its flags byte.
struct Extension {
  Bytes dataBlocks;
  Bytes timings = {};
  uint8_t revision = 3;
  uint8_t flags = 0x00;
};

// The 128 bytes of `e`, d right after its data blocks; the checksum is left to the image.
inline Bytes BlockOf(const Extension& e) {
  Bytes content = e.dataBlocks;
  content.insert(content.end(), e.timings.begin(), e.timings.end());
  return CTABlock(e.revision, static_cast<uint8_t>(4 + e.dataBlocks.size()), e.flags, content);
}

// The base block of `baseRevision` followed by `blocks`, byte 126 and every checksum right.
inline Bytes ImageOf(uint8_t baseRevision, std::initializer_list<Bytes> blocks) {
  Bytes image = WindowTest::BaseBlock(baseRevision);
  for (const auto& b : blocks) image.insert(image.end(), b.begin(), b.end());
  image[126] = static_cast<uint8_t>(blocks.size());
  SetChecksum(image.data(), static_cast<uint32_t>(image.size()));
  return image;
}

// An EDID 1.4 (or `baseRevision`) image of one extension.
inline Bytes ImageWith(const Extension& e, uint8_t baseRevision = 4) { return ImageOf(baseRevision, {BlockOf(e)}); }

// An image of one revision 3 extension holding `dataBlocks` and nothing else.
inline Bytes ImageWith(const Bytes& dataBlocks, uint8_t baseRevision = 4) {
  return ImageWith(Extension{dataBlocks}, baseRevision);
}
inline Bytes ImageWith(std::initializer_list<uint8_t> dataBlocks, uint8_t baseRevision = 4) {
  return ImageWith(Bytes(dataBlocks), baseRevision);
}

// `n` detailed timing descriptors of 1.00 MHz, told apart by their horizontal active count.
inline Bytes TimingDescriptors(int n) {
  Bytes bytes;
  for (int i = 0; i < n; ++i) {
    Bytes d(18, 0);
    d[0] = 0x64;
    d[2] = static_cast<uint8_t>(i + 1);
    bytes.insert(bytes.end(), d.begin(), d.end());
  }
  return bytes;
}

// The codec's record of extension `k` of `image`.
inline _CEAEXTENSION RecordOf(const Bytes& image, uint8_t k = 0) {
  _CEAEXTENSION record;
  GetCEAExtension(image.data(), static_cast<uint32_t>(image.size()), k, &record);
  return record;
}

// What extension `k` of `image` can still take, by the codec's own rule.
inline int FreeSpace(const Bytes& image, uint8_t k = 0) {
  const _CEAEXTENSION record = RecordOf(image, k);
  return GetCEAEmptySpace(&record);
}

// `n` bytes of unrecognised tag-6 data blocks: no tab, written back as read, and counted in
// the free space by exactly their size.
inline Bytes Filler(int n) {
  Bytes bytes;
  while (n > 0) {
    const int k = std::min(n, 32);
    bytes.push_back(static_cast<uint8_t>(0xC0 | (k - 1)));
    bytes.insert(bytes.end(), static_cast<std::size_t>(k - 1), 0x00);
    n -= k;
  }
  return bytes;
}

// `e` with filler after its data blocks, so that its block can take exactly `free` more bytes.
// Empty when `e` already leaves less than that.
inline Extension Leaving(Extension e, int free) {
  const int room = FreeSpace(ImageWith(e)) - free;
  if (room < 0) return Extension{};
  const Bytes filler = Filler(room);
  e.dataBlocks.insert(e.dataBlocks.end(), filler.begin(), filler.end());
  return e;
}

// An image of one revision 3 extension holding `dataBlocks`, filled so that it can take
// exactly `free` more bytes (empty when the blocks leave less).
inline Bytes ImageLeaving(const Bytes& dataBlocks, int free, uint8_t baseRevision = 4) {
  const Extension e = Leaving(Extension{dataBlocks}, free);
  return e.dataBlocks.empty() && !dataBlocks.empty() ? Bytes{} : ImageWith(e, baseRevision);
}

// `image` with extension `k` decoded and written back by the codec, untouched otherwise: what
// an edit that changes nothing leaves, and so the start of "only this field changed".
inline Bytes Rewritten(Bytes image, uint8_t k = 0) {
  const _CEAEXTENSION record = RecordOf(image, k);
  if (record.BlockOffset_i == 0) return {};
  if (SetCEAExtension(image.data(), &record, static_cast<uint32_t>(image.size())) != 0) return {};
  return image;
}

// Where `part` first stands in `bytes` at or after `from`, or -1.
inline std::ptrdiff_t OffsetOf(const Bytes& bytes, const Bytes& part, std::size_t from = 0) {
  if (part.empty() || from > bytes.size()) return -1;
  const auto at = std::search(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(), part.begin(), part.end());
  return at == bytes.end() ? -1 : at - bytes.begin();
}

// `image` with byte `at` set to `value` (bits in `mask` only) and every checksum right again.
inline Bytes WithByte(Bytes image, std::size_t at, uint8_t value, uint8_t mask = 0xFF) {
  if (at >= image.size()) return {};
  image[at] = static_cast<uint8_t>((image[at] & ~mask) | (value & mask));
  SetChecksum(image.data(), static_cast<uint32_t>(image.size()));
  return image;
}

// The codec's rewrite of `image` with one field of `part` changed: its byte `byte` (0 is the
// part's first byte) set to `value` in the bits of `mask`. The part is looked for in the rewrite
// from block 1 on, since the writer may order the blocks otherwise than the file; empty when it
// is not there. What an edit of that one field must leave.
inline Bytes RewrittenWithField(const Bytes& image, const Bytes& part, int byte, int value, int mask = 0xFF) {
  const Bytes rewritten = Rewritten(image);
  const std::ptrdiff_t at = OffsetOf(rewritten, part, 128);
  if (at < 0) return {};
  return WithByte(rewritten, static_cast<std::size_t>(at + byte), static_cast<uint8_t>(value), static_cast<uint8_t>(mask));
}

// ---- Corpus ------------------------------------------------------------------------------

// The real monitor image `name` of the corpus ("ACR0739-658956F71D7D", ".bin" optional);
// throws when it is missing, so the test that names it fails.
inline Bytes CorpusImage(const QString& name) { return kestrune::test::CorpusImage(name.toStdString()); }

// The data blocks (header first) of the first CTA extension of `image`, as a walk by their
// length bytes reads them, clipped to the block.
inline std::vector<Bytes> DataBlocksOf(const Bytes& image) {
  std::vector<Bytes> blocks;
  for (std::size_t b = 128; b + 128 <= image.size(); b += 128) {
    if (image[b] != 0x02) continue;
    const std::size_t d = std::min<std::size_t>(image[b + 2], 127);
    for (std::size_t p = 4; p < d;) {
      const std::size_t end = std::min<std::size_t>(p + 1 + (image[b + p] & 0x1F), 127);
      blocks.emplace_back(image.begin() + static_cast<std::ptrdiff_t>(b + p), image.begin() + static_cast<std::ptrdiff_t>(b + end));
      p = end;
    }
    break;
  }
  return blocks;
}

// ---- Finding widgets ----------------------------------------------------------------------

template <typename T = QWidget>
T* Find(const QObject* root, const QString& name) {
  return root != nullptr ? root->findChild<T*>(name) : nullptr;
}
template <typename T = QWidget>
T* Find(const QObject* root, const char* name) {
  return Find<T>(root, QLatin1String(name));
}

inline QStringList TabNames(const QTabWidget* tabs) {
  QStringList names;
  for (int i = 0; i < tabs->count(); ++i) names << tabs->widget(i)->objectName();
  return names;
}

inline QStringList TabTexts(const QTabWidget* tabs) {
  QStringList texts;
  for (int i = 0; i < tabs->count(); ++i) texts << tabs->tabText(i);
  return texts;
}

// Where the close mark of tab `index` is pressed.
inline QPoint CloseBoxCentre(const QTabWidget* tabs, int index) {
  const QRect header = tabs->tabBar()->tabRect(index);
  return QPoint(header.x() + header.width() - 7, header.y() + 7);
}

// ---- The window's image ------------------------------------------------------------------

// The 128 bytes of block b of the window's image.
inline Bytes Block(const MainForm& form, uint32_t b) {
  const auto image = WindowTest::Image(form);
  if (image.size() < (b + 1) * 128) return {};
  return Bytes(image.begin() + b * 128, image.begin() + (b + 1) * 128);
}

inline bool ChecksumsRight(const MainForm& form) {
  return form.mpTable != nullptr && VerifyChecksum(form.mpTable, form.mTableSize_UL) == 0;
}

// The data block area (bytes 4 .. d - 1) of block `b` of the window's image; empty when the
// block is missing or d is below 4.
inline Bytes DataBlockArea(const MainForm& form, uint32_t b = 1) {
  const Bytes block = Block(form, b);
  if (block.size() < 128 || block[2] < 4) return {};
  const std::size_t end = std::min<std::size_t>(block[2], block.size());
  return Bytes(block.begin() + 4, block.begin() + static_cast<std::ptrdiff_t>(end));
}

// Opens `image` through the Open command (every question answered Yes).
inline void OpenImage(MainForm& form, ScriptedDialogs& dialogs, const QTemporaryDir& dir,
                      const Bytes& image, const QString& name = QStringLiteral("image.bin")) {
  const QString path = WindowTest::WriteFile(dir, name, image);
  dialogs.answers.assign(8, QMessageBox::Yes);
  WindowTest::Open(form, dialogs, path);
  dialogs.answers.clear();
}

// ---- The window --------------------------------------------------------------------------

// One main window with its scripted dialogs and a folder of its own; an image is opened
// through the Open road, so every test meets the pages as a user's file does. The dialogs
// seam answers through the ScriptedDialogs made last: with two windows alive, the later one's
// `dialogs` answers and records for both.
class Window {
public:
  Window() = default;
  explicit Window(const Bytes& image, const QString& fileName = QStringLiteral("image.bin")) { open(image, fileName); }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens `image` from a file of that name in the window's folder, every question answered Yes.
  void open(const Bytes& image, const QString& fileName = QStringLiteral("image.bin")) {
    mPath = dir.filePath(fileName);
    OpenImage(form, dialogs, dir, image, fileName);
  }
  // The file the image was opened from; Save writes there.
  const QString& path() const { return mPath; }

  // Shows and activates the window, so that clicks and keys move real focus.
  bool show() {
    form.show();
    form.activateWindow();
    return QTest::qWaitForWindowActive(&form);
  }

  // The page of extension k (built when first asked for, with every editor), and its
  // data-block tab bar.
  CEAExtension* page(int k = 0) const { return form.ceaExtensionPage(k); }
  // The page of extension k as showing its tab leaves it: only the editor of its current tab
  // is built, every other one waits for its tab to be shown.
  CEAExtension* shownPage(int k = 0) const {
    QTabWidget* top = form.tabControlGen();
    for (int i = 0; i < top->count(); ++i) {
      if (top->widget(i)->objectName() == QStringLiteral("CEATabPage%1").arg(k)) top->setCurrentIndex(i);
    }
    return form.builtCEAExtensionPage(k);
  }
  QTabWidget* tabs(int k = 0) const { return page(k) != nullptr ? page(k)->tabControlCEA() : nullptr; }

  // The editor of extension k named `name`, by its tab's name ("VideoDataTabPage0") or its
  // own ("AudioControl0"), built when first asked for; null when there is none or it is not a T.
  template <typename T = CEABlockEditor>
  T* editor(const QString& name, int k = 0) const {
    QTabWidget* bar = tabs(k);
    for (int i = 0; bar != nullptr && i < bar->count(); ++i) {
      if (bar->widget(i)->objectName() == name) return dynamic_cast<T*>(page(k)->editorAt(i));
    }
    for (int i = 0; bar != nullptr && i < bar->count(); ++i) {
      CEABlockEditor* e = page(k)->editorAt(i);
      if (e != nullptr && e->objectName() == name) return dynamic_cast<T*>(e);
    }
    return nullptr;
  }
  template <typename T = CEABlockEditor>
  T* editor(const char* tab, int k = 0) const {
    return editor<T>(QLatin1String(tab), k);
  }

  // A widget of extension k's page by object name.
  template <typename T = QWidget>
  T* find(const char* name, int k = 0) const {
    return Find<T>(page(k), name);
  }

  // The page's Add of the block-type list entry `listText` ("Audio"), as a click on the list
  // and on Add; gives the editor of the tab it selects.
  template <typename T = CEABlockEditor>
  T* add(const QString& listText, int k = 0) {
    CEAExtension* p = page(k);
    auto* list = Find<QListWidget>(p, "listBoxDataBlock");
    if (list == nullptr) return nullptr;
    const auto rows = list->findItems(listText, Qt::MatchExactly);
    if (rows.isEmpty()) return nullptr;
    list->setCurrentItem(rows.first());
    Find<QPushButton>(p, "buttonAddDataBlock")->click();
    return dynamic_cast<T*>(p->editorAt(p->tabControlCEA()->currentIndex()));
  }

  // The window's image, block b of it, and the data block area of block b.
  Bytes image() const { return WindowTest::Image(form); }
  Bytes block(uint32_t b = 1) const { return Block(form, b); }
  Bytes dataBlocks(uint32_t b = 1) const { return DataBlockArea(form, b); }
  // n bytes of block b from byte `from`; empty when they are not all there.
  Bytes bytes(std::size_t from, std::size_t n, uint32_t b = 1) const {
    const Bytes all = block(b);
    if (from + n > all.size()) return {};
    return Bytes(all.begin() + static_cast<std::ptrdiff_t>(from), all.begin() + static_cast<std::ptrdiff_t>(from + n));
  }
  // Byte 2 of block b: where the data blocks end.
  uint8_t dataEnd(uint32_t b = 1) const { return block(b).size() > 2 ? block(b)[2] : 0; }
  bool checksumsRight() const { return ChecksumsRight(form); }
  _CEAEXTENSION& record(int k = 0) { return form.mpCEAExtensionTable_X.at(static_cast<std::size_t>(k)); }

  // Saves through the Save command to the opened file and gives the file's bytes (empty when
  // the save did not write).
  Bytes save() {
    if (form.SaveEDID(false) != MainForm::SaveOutcome::Written) return {};
    return WindowTest::ReadFile(mPath);
  }

  QTemporaryDir dir;
  ScriptedDialogs dialogs;
  MainForm form;

private:
  QString mPath;
};

// ---- Keys and paste ----------------------------------------------------------------------

// Makes every tab that holds `widget` the current one, innermost first (the data-block tab,
// then the extension's page), so that a click into a box meets a box that is shown.
inline void BringForward(QWidget* widget) {
  for (QWidget* child = widget; child != nullptr; child = child->parentWidget()) {
    QWidget* stack = child->parentWidget();
    auto* tabs = qobject_cast<QTabWidget*>(stack != nullptr ? stack->parentWidget() : nullptr);
    if (tabs != nullptr && tabs->indexOf(child) >= 0) tabs->setCurrentWidget(child);
  }
}

// Gives `box` the focus as a click does, showing and activating its window first when needed.
inline void ClickInto(QWidget* box) {
  QWidget* window = box->window();
  if (!window->isVisible()) {
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) qWarning("the window did not become active");
  }
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
  if (!box->hasFocus()) box->setFocus(Qt::MouseFocusReason);
}

// Clicks into `box`, selects what it shows and types `text` key by key (Delete when empty).
inline void TypeInto(QLineEdit* box, const QString& text) {
  ClickInto(box);
  box->selectAll();
  if (text.isEmpty()) {
    QTest::keyClick(box, Qt::Key_Delete);
  } else {
    QTest::keyClicks(box, text);
  }
}

// TypeInto, then Tab out of the box: the leave that commits it.
inline void TypeAndLeave(QLineEdit* box, const QString& text) {
  TypeInto(box, text);
  QTest::keyClick(box, Qt::Key_Tab);
}

// Brings `box` forward, clicks into its text, selects what it shows, types `text` key by key
// and commits it with Enter, as a user does in a box that takes its value only then.
inline void TypeAndEnter(QAbstractSpinBox* box, const QString& text) {
  BringForward(box);
  auto* edit = box->findChild<QLineEdit*>();
  ClickInto(edit != nullptr ? static_cast<QWidget*>(edit) : box);
  box->selectAll();
  QTest::keyClicks(box, text);
  QTest::keyClick(box, Qt::Key_Return);
}
inline void TypeAndEnter(QAbstractSpinBox* box, int value) { TypeAndEnter(box, QString::number(value)); }

// Brings `box` forward, clicks into it, selects what it shows and pastes `text` from the
// clipboard with Ctrl+V. The key carries the control character a keyboard sends (0x16), so
// the key filters treat it as the paste it is.
inline void PasteInto(QLineEdit* box, const QString& text) {
  BringForward(box);
  ClickInto(box);
  box->selectAll();
  QApplication::clipboard()->setText(text);
  QTest::sendKeyEvent(QTest::Click, box, Qt::Key_V, QString(QChar(0x16)), Qt::ControlModifier);
}

// Clicks into the text of number box `box` (showing and activating its window first when
// needed), selects what it shows and types `text` key by key, left uncommitted until the box
// is left; false, with nothing typed, when the click gave the box no focus.
inline bool TypeNumber(QAbstractSpinBox* box, const QString& text) {
  QWidget* window = box->window();
  if (!window->isVisible()) {
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) qWarning("the window did not become active");
  }
  auto* edit = box->findChild<QLineEdit*>();
  if (edit == nullptr) return false;
  QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(4, edit->height() / 2));
  if (!box->hasFocus()) return false;
  box->selectAll();
  QTest::keyClicks(box, text);
  return true;
}

// Fills a data function with one row per entry of `rows`, named after the entry and carrying
// its index in column "r".
template <typename Rows>
void AddRowsByName(const Rows& rows) {
  QTest::addColumn<int>("r");
  for (std::size_t r = 0; r < std::size(rows); ++r) QTest::newRow(rows[r].name) << static_cast<int>(r);
}

// One edit of an image made of the data blocks `blocks`, and the data blocks it leaves.
struct BlocksEdit {
  const char* name;
  const char* blocks;
  void (*edit)(const Window&);
  const char* expected;
};

// Opens the row's blocks, finds the editor `EditorT` named `editorName`, makes the edit and
// compares the data blocks it leaves; the checksums stay right and nothing is asked.
template <typename EditorT>
void CheckBlocksEdit(const BlocksEdit& row, const char* editorName) {
  Window win(ImageWith(HexBytes(row.blocks)));
  QVERIFY(win.editor<EditorT>(editorName) != nullptr);
  row.edit(win);
  if (QTest::currentTestFailed()) return;
  QCOMPARE(Hex(win.dataBlocks()), QLatin1String(row.expected));
  QVERIFY(win.checksumsRight());
  QCOMPARE(win.dialogs.shown.size(), 0);
}

}  // namespace CEATest

using CEATest::Hex;
