// Timings of the window's roads at the largest image: the Open road, and one General-page
// edit with its hex-view refresh. Not a test; run it by hand with QT_QPA_PLATFORM=offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include "HexPanel.h"
#include "ScriptedDialogs.h"
#include "WindowTestSupport.h"

namespace {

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

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
