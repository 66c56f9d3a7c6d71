#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <dlfcn.h>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "app/QuillarcDll.h"

// The platform tests' one harness: the window tests' helpers, and the boards below.

// Boards for a test: writes the stand-in SDK's configuration, points the stand-in at it and
// the program at the stand-in, and reads what the stand-in saw. Everything is undone after.
class SimulatedBoards {
public:
  explicit SimulatedBoards(const QString& library = QStringLiteral(KESTRUNE_QUILLARC_LIBRARY))
  {
    mConfig = mDir.filePath(QStringLiteral("boards.txt"));
    qputenv("QUILLARCHD_SIM_CONFIG", QFile::encodeName(mConfig));
    QuillarcDll::OverrideLibraryPath(library);
    // Held for the whole test by a reference of the test's own, so that the stand-in's
    // counters outlive every wrapper whatever the wrappers do with theirs.
    mHandle = dlopen(QFile::encodeName(library).constData(), RTLD_NOW);
    if (mHandle != nullptr) {
      mOpenHandles = reinterpret_cast<ULONG (*)()>(dlsym(mHandle, "QuillarcSim_OpenHandles"));
      mCallLog = reinterpret_cast<const char* (*)()>(dlsym(mHandle, "QuillarcSim_CallLog"));
      mClearLog = reinterpret_cast<void (*)()>(dlsym(mHandle, "QuillarcSim_ClearCallLog"));
    }
    if (mClearLog != nullptr) mClearLog();
  }
  ~SimulatedBoards() {
    qunsetenv("QUILLARCHD_SIM_CONFIG");
    QuillarcDll::OverrideLibraryPath(QString());
    if (mHandle != nullptr) dlclose(mHandle);
  }
  SimulatedBoards(const SimulatedBoards&) = delete;
  SimulatedBoards& operator=(const SimulatedBoards&) = delete;

  // The configuration's lines (see app/sdk/README.md).
  void Configure(const QString& text) {
    QFile file(mConfig);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
  }
  // A file beside the configuration, for a channel's first EDID.
  QString WriteEdid(const QString& name, const std::vector<uint8_t>& bytes) {
    return WindowTest::WriteFile(mDir, name, bytes).isEmpty() ? QString() : name;
  }
  // What the stand-in keeps for a channel after a load ("rx0"), empty when nothing was loaded.
  QByteArray Stored(int board, const QString& channel) const {
    QFile file(mConfig + QStringLiteral(".board%1.%2.bin").arg(board).arg(channel));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  ULONG OpenHandles() const { return mOpenHandles != nullptr ? mOpenHandles() : 9999; }
  QStringList Calls() const {
    return mCallLog != nullptr ? QString::fromUtf8(mCallLog()).split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
  }
  // The calls whose text starts with `prefix`.
  QStringList Calls(const QString& prefix) const {
    QStringList out;
    for (const QString& call : Calls()) {
      if (call.startsWith(prefix)) out << call;
    }
    return out;
  }
  void ClearCalls() {
    if (mClearLog != nullptr) mClearLog();
  }

private:
  QTemporaryDir mDir;
  QString mConfig;
  void* mHandle = nullptr;
  ULONG (*mOpenHandles)() = nullptr;
  const char* (*mCallLog)() = nullptr;
  void (*mClearLog)() = nullptr;
};
