// What differs on Windows, checked on the built programs: the window program
// carries its version information (zh-CN) and a manifest that makes it sharp
// on every monitor; Qt runs the process per-monitor DPI aware; a fatal error
// shows its box, writes its line and ends the process with exit code -1; the
// end of the session, sent to the real window as Windows sends it, asks the
// close question, No refuses it and Yes ends with 0, and an end that asks
// nothing ends with 0 unasked.

#include <windows.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <thread>
#include <vector>

#include "calc/texts.h"
#include "ui/controls/qt_text.h"

namespace {

QString built_program(const QString& relative) {
  return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(relative);
}

QString window_program() { return built_program(QStringLiteral("zek-shape-calc.exe")); }

QString version_string(const std::vector<char>& info, const wchar_t* name) {
  void* value = nullptr;
  UINT length = 0;
  const std::wstring path = std::wstring(L"\\StringFileInfo\\080404b0\\") + name;
  if (!VerQueryValueW(info.data(), path.c_str(), &value, &length) || length == 0) return {};
  return QString::fromWCharArray(static_cast<const wchar_t*>(value), length - 1);
}

// Presses the default button of the top-level window with this title once it appears.
bool answer_box(const QString& title) {
  for (int i = 0; i < 200; ++i) {
    if (HWND box = FindWindowW(nullptr, reinterpret_cast<LPCWSTR>(title.utf16()))) {
      PostMessageW(box, WM_KEYDOWN, VK_RETURN, 0);
      PostMessageW(box, WM_KEYUP, VK_RETURN, 0);
      return true;
    }
    QThread::msleep(50);
  }
  return false;
}

// The top-level window with this title once it is there (10 s at most), or null.
HWND wait_for_window(const QString& title) {
  for (int i = 0; i < 200; ++i) {
    if (HWND window = FindWindowW(nullptr, reinterpret_cast<LPCWSTR>(title.utf16()))) return window;
    QThread::msleep(50);
  }
  return nullptr;
}

void press(HWND window, WPARAM key) {
  PostMessageW(window, WM_KEYDOWN, key, 0);
  PostMessageW(window, WM_KEYUP, key, 0);
}

// WM_QUERYENDSESSION sent from a thread of its own, as Windows sends it: the
// program's answer waits for the user's.
class EndSessionQuery {
 public:
  explicit EndSessionQuery(HWND window)
      : thread_([this, window] {
          sent_ = SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL,
                                      30000, &answer_) != 0;
        }) {}
  // A case that fails early still waits for the answer (30 s at most).
  ~EndSessionQuery() { answered(); }
  bool answered() {
    if (thread_.joinable()) thread_.join();
    return sent_;
  }
  // True when the program allowed the end.
  bool allowed() { return answered() && answer_ != 0; }

 private:
  DWORD_PTR answer_ = 0;
  bool sent_ = false;
  std::thread thread_;
};

const QString WINDOW_TITLE = ui::qt_text(calc::WINDOW_TITLE);
const QString QUESTION_TITLE = ui::qt_text(calc::CLOSE_CAPTION);

}  // namespace

class WindowsProgramTest : public QObject {
  Q_OBJECT

 private slots:
  void carries_its_version_information() {
    const std::wstring path = window_program().toStdWString();
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
    QVERIFY2(size > 0, qPrintable(window_program()));
    std::vector<char> info(size);
    QVERIFY(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    QVERIFY(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    QCOMPARE(HIWORD(fixed->dwFileVersionMS), 1u);
    QCOMPARE(LOWORD(fixed->dwFileVersionMS), 1u);
    QCOMPARE(HIWORD(fixed->dwProductVersionMS), 1u);
    QCOMPARE(LOWORD(fixed->dwProductVersionMS), 1u);

    struct Translation {
      WORD language;
      WORD code_page;
    }* translation = nullptr;
    QVERIFY(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                           reinterpret_cast<void**>(&translation), &length));
    QCOMPARE(translation->language, WORD{0x0804});  // Simplified Chinese
    QCOMPARE(translation->code_page, WORD{1200});   // Unicode

    QCOMPARE(version_string(info, L"ProductVersion"), QStringLiteral("1.1"));
    QCOMPARE(version_string(info, L"FileVersion"), QStringLiteral("1.1"));
    QVERIFY(ui::qt_text(calc::WINDOW_TITLE).startsWith(version_string(info, L"ProductName")));
    QVERIFY(!version_string(info, L"ProductName").isEmpty());
  }

  void carries_a_per_monitor_dpi_manifest() {
    const std::wstring path = window_program().toStdWString();
    HMODULE program = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    QVERIFY(program != nullptr);
    HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    QVERIFY(found != nullptr);
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(program, found)));
    const QByteArray manifest(bytes, static_cast<qsizetype>(SizeofResource(program, found)));
    FreeLibrary(program);
    QVERIFY(manifest.contains("<dpiAwareness"));
    QVERIFY(manifest.contains(">PerMonitorV2<"));
    QVERIFY(manifest.contains(">true/pm<"));
  }

  void qt_makes_the_process_per_monitor_dpi_aware() {
    const DPI_AWARENESS_CONTEXT context = GetThreadDpiAwarenessContext();
    QCOMPARE(GetAwarenessFromDpiAwarenessContext(context), DPI_AWARENESS_PER_MONITOR_AWARE);
  }

  void a_fatal_error_shows_its_box_and_exits_with_minus_one() {
    QProcess program;
    program.start(built_program(QStringLiteral("zek-shape-calc-fatal-paths.exe")),
                  {QStringLiteral("window")});
    QVERIFY(program.waitForStarted());
    QVERIFY2(answer_box(ui::qt_text(calc::FATAL_ERROR_CAPTION)), "no fatal-error box");
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), -1);
    // The line starts with the program as it was started (argv[0]).
    const QString line = QString::fromUtf8(program.readAllStandardError()).trimmed();
    QVERIFY2(line.endsWith(QStringLiteral(": fatal error: the main window cannot be created")) &&
                 !line.contains(u'\n'),
             qPrintable(line));
  }

  void end_of_session_asks_no_refuses_and_yes_ends_with_zero() {
    QProcess program;
    program.start(window_program());
    QVERIFY(program.waitForStarted());
    HWND window = wait_for_window(WINDOW_TITLE);
    QVERIFY2(window, "no main window");

    EndSessionQuery refused(window);
    HWND question = wait_for_window(QUESTION_TITLE);
    QVERIFY2(question, "the end of session asked nothing");
    press(question, VK_ESCAPE);  // 否
    QVERIFY2(refused.answered(), "the query was not answered");
    QVERIFY2(!refused.allowed(), "No allowed the end of the session");
    // Windows then tells every window that the end was called off.
    DWORD_PTR ignored = 0;
    QVERIFY(SendMessageTimeoutW(window, WM_ENDSESSION, FALSE, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000,
                                &ignored));
    QCOMPARE(program.state(), QProcess::Running);

    EndSessionQuery allowed(window);
    question = wait_for_window(QUESTION_TITLE);
    QVERIFY2(question, "the second end of session asked nothing");
    press(question, VK_RETURN);  // 是
    QVERIFY(program.waitForFinished(10000));
    allowed.answered();
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(program.readAllStandardError(), QByteArray());
  }

  void end_of_session_without_a_question_ends_with_zero_unasked() {
    QProcess program;
    program.start(window_program());
    QVERIFY(program.waitForStarted());
    HWND window = wait_for_window(WINDOW_TITLE);
    QVERIFY2(window, "no main window");
    // An end that was not asked about (forced, or "shut down anyway").
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 10000,
                        &ignored);
    bool asked = false;
    for (int i = 0; i < 200 && program.state() == QProcess::Running; ++i) {
      asked = asked || FindWindowW(nullptr, reinterpret_cast<LPCWSTR>(QUESTION_TITLE.utf16()));
      program.waitForFinished(50);
    }
    QVERIFY2(!asked, "the close question appeared");
    QCOMPARE(program.state(), QProcess::NotRunning);
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(program.readAllStandardError(), QByteArray());
  }
};

QTEST_MAIN(WindowsProgramTest)
#include "windows_program_test.moc"
