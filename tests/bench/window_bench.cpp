// Timings of the window's roads at the largest image: the Open road, and one General-page
// edit with its hex-view refresh; and the same roads over a real TV's CTA block repeated up to
// 256 blocks. Not a test; run it by hand (it uses the tests' offscreen desktop screen unless
// QT_QPA_PLATFORM says otherwise). The RSS counter of
// CTAOpenShown is only meaningful for one size per process:
//   build/tests/bench/kestrune_bench --benchmark_filter='CTAOpenShown/256'
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

#include "ScriptedDialogs.h"
#include "WindowTestSupport.h"
#include "common/repeated_cta.h"
#include "pages/cea/CEAExtension.h"
#include "widgets/HexPanel.h"

namespace {

constexpr int kFixedPages = 4;

// The resident set of the process in MB, from /proc/self/status.
double ResidentMB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  }
  return 0;
}

std::vector<uint8_t> ImageOfBlocks(int blocks) {
  return WindowTest::WithExtensions(WindowTest::BaseBlock(4), blocks - 1, 0x40);
}

void OpenRoad(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = WindowTest::WriteFile(dir, QStringLiteral("bench.bin"), ImageOfBlocks(int(state.range(0))));
  ScriptedDialogs dialogs;
  MainForm form;
  for (auto _ : state) {
    WindowTest::Open(form, dialogs, path);
    benchmark::DoNotOptimize(form.mpTable);
  }
  if (form.mTableSize_UL != state.range(0) * 128 || !dialogs.shown.isEmpty()) state.SkipWithError("road refused");
}
BENCHMARK(OpenRoad)->Arg(2)->Arg(256)->Unit(benchmark::kMillisecond);

// The same with the window on screen and the hex view on: the refill's widget updates, the
// layout and the painting of both panels are part of every open.
void OpenRoadShown(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = WindowTest::WriteFile(dir, QStringLiteral("bench.bin"), ImageOfBlocks(int(state.range(0))));
  ScriptedDialogs dialogs;
  MainForm form;
  form.show();
  WindowTest::Open(form, dialogs, path);
  form.HexaViewer_CheckedChanged(true);
  QApplication::processEvents();
  for (auto _ : state) {
    WindowTest::Open(form, dialogs, path);
    form.repaint();
    QApplication::processEvents();
  }
  if (form.mTableSize_UL != state.range(0) * 128 || !dialogs.shown.isEmpty()) state.SkipWithError("road refused");
}
BENCHMARK(OpenRoadShown)->Arg(2)->Arg(256)->Unit(benchmark::kMillisecond);

void GeneralEditWithHexRefresh(benchmark::State& state) {
  ScriptedDialogs dialogs;
  MainForm form;
  if (!form.LoadFromBoard(ImageOfBlocks(int(state.range(0))))) state.SkipWithError("road refused");
  auto* year = form.findChild<QLineEdit*>(QStringLiteral("textBoxYear"));
  int i = 0;
  for (auto _ : state) {
    year->setText(QString::number(2000 + (i++ & 7)));
    form.validation().validate(year);
  }
}
BENCHMARK(GeneralEditWithHexRefresh)->Arg(256)->Unit(benchmark::kMicrosecond);

// Drawing the visible part of the modified panel, which the refresh schedules.
void PaintModifiedPanel(benchmark::State& state) {
  ScriptedDialogs dialogs;
  MainForm form;
  form.LoadFromBoard(ImageOfBlocks(int(state.range(0))));
  form.HexaViewer_CheckedChanged(true);
  form.show();
  QApplication::processEvents();
  HexPanel* panel = form.panelModifiedRaw();
  for (auto _ : state) {
    QPixmap pixels = panel->viewport()->grab();
    benchmark::DoNotOptimize(pixels);
  }
}
BENCHMARK(PaintModifiedPanel)->Arg(256)->Unit(benchmark::kMicrosecond);

// The window shown with the hex view on, and the Open road of the TV's image at each size.
struct ShownTVWindow {
  explicit ShownTVWindow(int blocks) {
    const std::vector<uint8_t> image = kestrune::test::RepeatedCTAImage(blocks);
    if (image.empty()) return;
    path = WindowTest::WriteFile(dir, QStringLiteral("tv.bin"), image);
    form.show();
    form.HexaViewer_CheckedChanged(true);
    QApplication::processEvents();
  }
  bool open() {
    WindowTest::Open(form, dialogs, path);
    form.repaint();
    QApplication::processEvents();
    return !path.isEmpty() && dialogs.shown.isEmpty() && form.mpTable != nullptr;
  }
  QTemporaryDir dir;
  QString path;
  ScriptedDialogs dialogs;
  MainForm form;
};

void CTAOpenShown(benchmark::State& state) {
  ShownTVWindow w(int(state.range(0)));
  if (w.path.isEmpty()) return state.SkipWithError("no corpus");
  for (auto _ : state) {
    if (!w.open()) return state.SkipWithError("road refused");
  }
  state.counters["RSS_MB"] = ResidentMB();
  state.counters["widgets"] = double(QApplication::allWidgets().size());
}
BENCHMARK(CTAOpenShown)->Arg(2)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

// The first show of an extension tab after the open: each iteration shows another page.
void CTAFirstShowOfExtensionTab(benchmark::State& state) {
  ShownTVWindow w(int(state.range(0)));
  if (w.path.isEmpty() || !w.open()) return state.SkipWithError("no image");
  QTabWidget* tabs = w.form.tabControlGen();
  int k = 0;
  for (auto _ : state) {
    tabs->setCurrentIndex(kFixedPages + k++);
    tabs->repaint();
    QApplication::processEvents();
  }
}
BENCHMARK(CTAFirstShowOfExtensionTab)->Arg(256)->Iterations(100)->Unit(benchmark::kMillisecond);

// The first show of a data-block tab of a page on screen: each iteration another tab, the
// pages shown beforehand outside the timing.
void CTAFirstShowOfDataBlockTab(benchmark::State& state) {
  ShownTVWindow w(int(state.range(0)));
  if (w.path.isEmpty() || !w.open()) return state.SkipWithError("no image");
  QTabWidget* tabs = w.form.tabControlGen();
  int k = 0;
  int t = 1;
  QTabWidget* blocks = nullptr;
  for (auto _ : state) {
    if (blocks == nullptr || t >= blocks->count()) {
      state.PauseTiming();
      tabs->setCurrentIndex(kFixedPages + k++);
      QApplication::processEvents();
      auto* page = tabs->currentWidget()->findChild<CEAExtension*>();
      blocks = page != nullptr ? page->tabControlCEA() : nullptr;
      t = 1;
      state.ResumeTiming();
      if (blocks == nullptr) return state.SkipWithError("no page");
    }
    blocks->setCurrentIndex(t++);
    blocks->repaint();
    QApplication::processEvents();
  }
}
BENCHMARK(CTAFirstShowOfDataBlockTab)->Arg(256)->Iterations(100)->Unit(benchmark::kMillisecond);

// Removing the first extension of the image on screen: its block cut, the maps and the hex
// view redone, the later tabs renumbered.
void CTARemoveFirstExtension(benchmark::State& state) {
  ShownTVWindow w(int(state.range(0)));
  if (w.path.isEmpty() || !w.open()) return state.SkipWithError("no image");
  w.form.tabControlGen()->setCurrentIndex(kFixedPages + 1);
  QApplication::processEvents();
  for (auto _ : state) {
    w.form.RemoveCEAExtension(0);
    w.form.repaint();
    QApplication::processEvents();
  }
}
BENCHMARK(CTARemoveFirstExtension)->Arg(256)->Iterations(50)->Unit(benchmark::kMillisecond);

// The removal road at each size, always from the freshly opened image with the first
// extension's page shown: the same road on 2 and on 256 blocks.
void CTARemoveExtension(benchmark::State& state) {
  ShownTVWindow w(int(state.range(0)));
  if (w.path.isEmpty()) return state.SkipWithError("no corpus");
  for (auto _ : state) {
    state.PauseTiming();
    // The removal left the document modified: the save question is answered No.
    if (w.form.isModified()) w.dialogs.answers.push_back(QMessageBox::No);
    w.open();
    if (!w.dialogs.answers.empty() || w.dialogs.unexpected != 0 || w.form.isModified()) {
      return state.SkipWithError("road refused");
    }
    w.form.tabControlGen()->setCurrentIndex(kFixedPages);
    QApplication::processEvents();
    state.ResumeTiming();
    w.form.RemoveCEAExtension(0);
    w.form.repaint();
    QApplication::processEvents();
  }
}
BENCHMARK(CTARemoveExtension)->Arg(2)->Arg(256)->Iterations(20)->Unit(benchmark::kMillisecond);

// The version switch from the menu, 1.3 and 1.4 in turn, the question answered Yes.
void CTAVersionSwitch(benchmark::State& state) {
  ShownTVWindow w(int(state.range(0)));
  if (w.path.isEmpty() || !w.open()) return state.SkipWithError("no image");
  QAction* to13 = w.form.findChild<QAction*>(QStringLiteral("toolStripMenuItem13"));
  QAction* to14 = w.form.findChild<QAction*>(QStringLiteral("toolStripMenuItem14"));
  bool v13 = false;
  for (auto _ : state) {
    w.dialogs.answers.push_back(QMessageBox::Yes);
    (v13 ? to14 : to13)->trigger();
    w.form.repaint();
    QApplication::processEvents();
    v13 = !v13;
  }
  if (!w.dialogs.answers.empty() || w.dialogs.unexpected != 0) state.SkipWithError("no switch");
}
BENCHMARK(CTAVersionSwitch)->Arg(2)->Arg(256)->Iterations(20)->Unit(benchmark::kMillisecond);

// One change in a data-block editor (a speaker allocation check box): the block rewritten,
// the hex view refreshed and painted.
void CTADataBlockCommit(benchmark::State& state) {
  ShownTVWindow w(int(state.range(0)));
  if (w.path.isEmpty() || !w.open()) return state.SkipWithError("no image");
  w.form.tabControlGen()->setCurrentIndex(kFixedPages);
  QApplication::processEvents();
  CEAExtension* page = w.form.ceaExtensionPage(0);
  QTabWidget* blocks = page->tabControlCEA();
  for (int t = 0; t < blocks->count(); ++t) {
    if (blocks->widget(t)->objectName() == QStringLiteral("SpeakerAllocTabPage0")) blocks->setCurrentIndex(t);
  }
  QApplication::processEvents();
  auto* box = page->findChild<QCheckBox*>(QStringLiteral("checkBoxCEA_SPKALLOC_FC"));
  if (box == nullptr) return state.SkipWithError("no speaker allocation editor");
  for (auto _ : state) {
    box->toggle();
    w.form.panelModifiedRaw()->viewport()->repaint();
  }
  if (!w.form.isModified()) state.SkipWithError("nothing written");
}
BENCHMARK(CTADataBlockCommit)->Arg(256)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The tests' desktop screen, which has room for the window's fixed sizes.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" KESTRUNE_TEST_SCREEN);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
