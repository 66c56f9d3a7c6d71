// The binding of the board SDK: loading by name, the functions it needs, and its code tables.
#include <QtTest>

#include "PlatformTestSupport.h"
#include "app/BadlyLoadedDllException.h"
#include "app/QuillarcDll.h"

class QuillarcDllTest : public QObject {
  Q_OBJECT
private slots:
  void cleanup() { QuillarcDll::OverrideLibraryPath(QString()); }

  void codeTablesNameEightChannels() {
    const ULONG rxProperty[] = {0x100001B, 0x100001C, 0x100001D, 0x100001E, 0x100002B, 0x100002C, 0x100002D, 0x100002E};
    const ULONG txProperty[] = {0x100001F, 0x1000020, 0x1000021, 0x1000022, 0x1000037, 0x1000038, 0x1000039, 0x100003A};
    const ULONG rxStream[] = {0, 1, 9, 10, 20, 21, 22, 23};
    const ULONG txStream[] = {2, 3, 11, 12, 33, 34, 35, 36};
    for (int i = 0; i < 8; ++i) {
      QCOMPARE(QuillarcDll::GetCoreBPRXxType(i), rxProperty[i]);
      QCOMPARE(QuillarcDll::GetCoreBPTXxType(i), txProperty[i]);
      QCOMPARE(QuillarcDll::GetStreamRXxType(i), rxStream[i]);
      QCOMPARE(QuillarcDll::GetStreamTXxType(i), txStream[i]);
      QCOMPARE(QuillarcDll::GetStreamIndex(rxStream[i]), ULONG(i));
      QCOMPARE(QuillarcDll::GetStreamIndex(txStream[i]), ULONG(i));
    }
    // A channel the SDK does not name gives channel 0's codes; a stream type that names no
    // channel gives index 0.
    for (int i : {-1, 8, 20, 1 << 30}) {
      QCOMPARE(QuillarcDll::GetCoreBPRXxType(i), rxProperty[0]);
      QCOMPARE(QuillarcDll::GetCoreBPTXxType(i), txProperty[0]);
      QCOMPARE(QuillarcDll::GetStreamRXxType(i), rxStream[0]);
      QCOMPARE(QuillarcDll::GetStreamTXxType(i), txStream[0]);
    }
    for (ULONG type : {4u, 13u, 24u, 37u, 0xFFFFFFFFu}) QCOMPARE(QuillarcDll::GetStreamIndex(type), ULONG(0));
    QList<ULONG> edidTypes;
    for (ULONG type = 0; type < 40; ++type) {
      if (QuillarcDll::IsDvChannelType(type)) edidTypes << type;
    }
    QCOMPARE(edidTypes, (QList<ULONG>{6, 7, 12, 13, 14, 15}));
  }

  void aMissingLibraryThrows() {
    QuillarcDll::OverrideLibraryPath(QStringLiteral("/nonexistent/libQuillarcHD.so"));
    QuillarcDll dll;
    try {
      dll.Load();
      QFAIL("loaded a library that is not there");
    } catch (const BadlyLoadedDllException& error) {
      QCOMPARE(QString::fromLatin1(error.what()), QStringLiteral("LoadLibrary method call failed : impossible to load library"));
    }
    QVERIFY(!dll.IsLoaded());
    QVERIFY(dll.HInstance_H == nullptr);
    QVERIFY(dll.pQLA_GetApiInfo_Proc == nullptr);
  }

  void theFunctionsItNeeds() {
    const struct {
      const char* library;
      bool loads;
      bool read;
      bool readEx;
    } rows[] = {
        {KESTRUNE_QUILLARC_LIBRARY, true, true, true},
        {KESTRUNE_QUILLARC_WITHOUT_READEEDID, true, false, true},
        {KESTRUNE_QUILLARC_WITHOUT_READEEDIDEX, true, true, false},
        {KESTRUNE_QUILLARC_WITHOUT_BOTH_READS, false, false, false},
        {KESTRUNE_QUILLARC_WITHOUT_SETSTREAMPROPERTY, false, true, true},
    };
    for (const auto& row : rows) {
      QuillarcDll::OverrideLibraryPath(QString::fromLocal8Bit(row.library));
      QuillarcDll dll;
      QString message;
      try {
        dll.Load();
      } catch (const BadlyLoadedDllException& error) {
        message = QString::fromLatin1(error.what());
      }
      QCOMPARE(dll.IsLoaded(), row.loads);
      QCOMPARE(message.isEmpty(), row.loads);
      if (!row.loads) {
        QCOMPARE(message, QStringLiteral("GetProcAddress method call failed : impossible to retrieve at least one function pointers"));
        // The library stays bound until the wrapper goes.
        QVERIFY(dll.HInstance_H != nullptr);
      }
      QCOMPARE(dll.pQLA_ReadEEDID_Proc != nullptr, row.read);
      QCOMPARE(dll.pQLA_ReadEEDIDEx_Proc != nullptr, row.readEx);
      QVERIFY(dll.pQLA_GetBoardModel_Proc != nullptr);
      QVERIFY(dll.pQLA_GetBoardCapability_Proc != nullptr);
    }
  }

  void eachWrapperHoldsItsOwnLoad() {
    // The window's wrapper outlives the board dialog's: it must stay bound when the other goes.
    SimulatedBoards boards;
    boards.Configure(QStringLiteral("board type=12 rx=6\nboard type=7\n"));
    QuillarcDll window;
    window.Load();
    {
      QuillarcDll dialog;
      dialog.Load();
    }
    ULONG version = 0;
    ULONG count = 0;
    QCOMPARE(window.pQLA_GetApiInfo_Proc(&version, &count), ULONG(0));
    QCOMPARE(count, ULONG(2));
  }

  void theProgramsFolderIsSearched() {
    // Without an override the library is looked for beside the executable, then by the
    // system's search; this test's folder holds none and the system has none installed.
    QuillarcDll dll;
    QVERIFY_THROWS_EXCEPTION(BadlyLoadedDllException, dll.Load());
    QVERIFY(!dll.IsLoaded());
  }
};

QTEST_MAIN(QuillarcDllTest)
#include "quillarcdll_test.moc"
