// Gob & Test through the real DOSBox with the default launcher, on a game
// folder whose DARK.EXE is a stand-in: a tiny DOS program that writes its
// command tail and the BLASTER variable to OUT.TXT and ends. It has no MZ
// header, so DOS loads it as a COM image.

#include "LevelTestSupport.h"

#include "shell/app/CommandIds.h"
#include "shell/app/FileCommands.h"
#include "shell/document/GameLauncher.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <array>
#include <filesystem>
#include <fstream>

namespace zotel {
namespace {

namespace fs = std::filesystem;

// The stand-in, assembled (nasm -f bin) from:
//          org 100h
//          cld
//          mov ah, 3Ch          ; create OUT.TXT
//          xor cx, cx
//          mov dx, fname
//          int 21h
//          jc done
//          mov bx, ax
//          mov ah, 40h          ; the command tail: length at 80h, text at 81h
//          xor ch, ch
//          mov cl, [80h]
//          mov dx, 81h
//          int 21h
//          mov ah, 40h          ; CR LF
//          mov cx, 2
//          mov dx, crlf
//          int 21h
//          push ds
//          mov es, [2Ch]        ; the environment block
//          xor di, di
//  scan:   cmp byte [es:di], 0
//          je notfound
//          mov si, key
//          push di
//          mov cx, 8
//          repe cmpsb
//          je found
//          pop di
//          mov cx, 0FFFFh       ; on to the next variable
//          xor al, al
//          repne scasb
//          jmp scan
//  found:  pop ax
//          mov si, di           ; the value, up to its zero
//          mov cx, 0FFFFh
//          xor al, al
//          repne scasb
//          mov cx, di
//          sub cx, si
//          dec cx
//          push es
//          pop ds
//          mov dx, si
//          mov ah, 40h
//          int 21h
//  notfound:
//          pop ds
//          mov ah, 3Eh          ; close
//          int 21h
//  done:   mov ax, 4C00h
//          int 21h
//  fname   db 'OUT.TXT', 0
//  crlf    db 13, 10
//  key     db 'BLASTER='
constexpr std::array<unsigned char, 122> kStandIn = {
    0xfc, 0xb4, 0x3c, 0x31, 0xc9, 0xba, 0x68, 0x01, 0xcd, 0x21, 0x72, 0x57, 0x89, 0xc3, 0xb4, 0x40, 0x30, 0xed,
    0x8a, 0x0e, 0x80, 0x00, 0xba, 0x81, 0x00, 0xcd, 0x21, 0xb4, 0x40, 0xb9, 0x02, 0x00, 0xba, 0x70, 0x01, 0xcd,
    0x21, 0x1e, 0x8e, 0x06, 0x2c, 0x00, 0x31, 0xff, 0x26, 0x80, 0x3d, 0x00, 0x74, 0x2c, 0xbe, 0x72, 0x01, 0x57,
    0xb9, 0x08, 0x00, 0xf3, 0xa6, 0x74, 0x0a, 0x5f, 0xb9, 0xff, 0xff, 0x30, 0xc0, 0xf2, 0xae, 0xeb, 0xe5, 0x58,
    0x89, 0xfe, 0xb9, 0xff, 0xff, 0x30, 0xc0, 0xf2, 0xae, 0x89, 0xf9, 0x29, 0xf1, 0x49, 0x06, 0x1f, 0x89, 0xf2,
    0xb4, 0x40, 0xcd, 0x21, 0x1f, 0xb4, 0x3e, 0xcd, 0x21, 0xb8, 0x00, 0x4c, 0xcd, 0x21, 0x4f, 0x55, 0x54, 0x2e,
    0x54, 0x58, 0x54, 0x00, 0x0d, 0x0a, 0x42, 0x4c, 0x41, 0x53, 0x54, 0x45, 0x52, 0x3d,
};

class GobAndTestDosbox : public testing::Test, protected test::AppFixture {
protected:
    void SetUp() override
    {
        // DOSBox writes its own files under HOME; none of the user's.
        home = root + "/home";
        fs::create_directories(home);
        savedHome = qgetenv("HOME");
        qputenv("HOME", QByteArray::fromStdString(home));
        qputenv("SDL_AUDIODRIVER", "dummy");
    }

    void TearDown() override
    {
        if (app)
            app->exitProgram();
        qputenv("HOME", savedHome);
        qunsetenv("SDL_AUDIODRIVER");
    }

    // Whether DOSBox starts here at all (installed, and a display to open
    // its window on): it is asked to quit at once.
    static bool dosboxStarts(QString& why)
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dosbox")).isEmpty()) {
            why = QStringLiteral("dosbox is not on the search path");
            return false;
        }
        QProcess probe;
        probe.start(QStringLiteral("dosbox"), {QStringLiteral("-c"), QStringLiteral("exit")});
        if (!probe.waitForFinished(30000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0) {
            probe.kill();
            why = QStringLiteral("dosbox -c exit did not end normally: ") +
                  QString::fromLocal8Bit(probe.readAllStandardError()).trimmed();
            return false;
        }
        return true;
    }

    std::string home;
    QByteArray savedHome;
};

TEST_F(GobAndTestDosbox, TheDefaultLauncherStartsTheGameInDosboxWithItsCommandLineAndBlaster)
{
    QString why;
    if (!dosboxStarts(why))
        GTEST_SKIP() << "DOSBox cannot start here: " << why.toStdString();

    test::makeGameFolder(game);
    {
        std::ofstream out(game + "DARK.EXE", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(kStandIn.data()), static_cast<std::streamsize>(kStandIn.size()));
    }
    // The default launcher, in a window: a full-screen DOSBox would take
    // the test display.
    writeSettings("[Paths]\nDFPath=" + game + "\nGameFullScreen=0\n");
    ASSERT_TRUE(start());
    ASSERT_NE(commands().openLevel(levelPath()), nullptr);
    ASSERT_TRUE(run(command::kGobAndTest));

    const std::string out = game + "OUT.TXT";
    ASSERT_TRUE(QTest::qWaitFor([&] { return fs::exists(out) && fs::file_size(out) > 20; }, 60000))
        << "the stand-in game did not run inside DOSBox";
    QTest::qWait(500); // the stand-in closes its file as it ends
    EXPECT_EQ(test::fileText(out), " -shots -uLEVEL.GOB -lTWOROOMS\r\nA220 I5 D1 P330 T3");
    EXPECT_EQ(test::gobEntryText(game + "LEVEL.GOB", "TWOROOMS.LEV"), test::fileText(project + "TWOROOMS.LEV"));
    EXPECT_EQ(test::fileText(program + std::string(kDosboxConfigName)), dosboxConfigText(kBlasterValue, false));
}

} // namespace
} // namespace zotel
