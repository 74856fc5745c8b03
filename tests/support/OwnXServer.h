#pragma once

// An X server of a test program's own, for screen layouts the shared one does not have
// (a scale, two screens, two monitors, a window manager). Made as a static of the test
// file, so that it runs before the application connects: it starts the server (Xvfb, or
// Xorg where the layout needs real monitors) on a display number the server picks itself
// (-displayfd), so that test programs running side by side never meet, and points DISPLAY
// and Qt's platform at it.

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

class OwnXServer {
public:
    // `arguments` after the display, such as {"-screen", "0", "1280x1024x24"}.
    explicit OwnXServer(const QStringList& arguments, const QByteArray& program = "Xvfb") {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        QList<QByteArray> words{program, "-displayfd", QByteArray::number(fds[1]), "-nolisten",
                                "tcp"};
        for (const QString& a : arguments)
            words.append(a.toLocal8Bit());
        server = spawn(words, fds[0]);
        close(fds[1]);
        QByteArray number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number.append(c);
        close(fds[0]);
        if (!number.isEmpty())
            setenv("DISPLAY", (":" + number).constData(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
    }

    // Starts a window manager on the server, and waits until it manages.
    void startWindowManager() {
        windowManager = spawn({"openbox", "--sm-disable"}, -1);
        for (int i = 0; i < 100; ++i) {
            if (std::system("xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window") ==
                0)
                return;
            usleep(50000);
        }
    }

    ~OwnXServer() {
        for (pid_t pid : {windowManager, server})
            if (pid > 0)
                stop(pid);
    }

    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

private:
    // Asks first; Debian 12's Xorg without input drivers can hang in its own exit (an abort
    // in freeing its configuration), so that after a while it is killed.
    static void stop(pid_t pid) {
        kill(pid, SIGTERM);
        for (int i = 0; i < 20; ++i) {
            if (waitpid(pid, nullptr, WNOHANG) == pid)
                return;
            usleep(100000);
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }

    static pid_t spawn(const QList<QByteArray>& words, int closeInChild) {
        QList<char*> argv;
        for (const QByteArray& w : words)
            argv.append(const_cast<char*>(w.constData()));
        argv.append(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (closeInChild >= 0)
            posix_spawn_file_actions_addclose(&actions, closeInChild);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    pid_t server = -1;
    pid_t windowManager = -1;
};
