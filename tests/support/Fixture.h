#pragma once
// Real folders for tests: a temporary directory, files of given sizes
// (sparse, so large ones cost no disk), links, and a drive table that maps
// letters onto such folders.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <initializer_list>
#include <functional>
#include <utility>

class FixtureDir {
public:
    FixtureDir();
    ~FixtureDir(); // removes everything, names of any bytes and read-only folders included
    // Absolute native path of a relative one ("a/b/c.txt"); raw bytes allowed.
    QByteArray Path(const QByteArray &Relative = {}) const;
    void MakeDir(const QByteArray &Relative) const;
    // Makes the file (and its folders) with Size bytes of logical length.
    void MakeFile(const QByteArray &Relative, int64_t Size = 0) const;
    void MakeLink(const QByteArray &Relative, const QByteArray &Target) const;
    bool Exists(const QByteArray &Relative) const;
    // The capacity in bytes of the file system that holds the folder.
    int64_t VolumeBytes() const;

private:
    QTemporaryDir FDir;
};

// Sets PELMORA_DRIVES for the life of the object ("T=/x;U=/y,5") and reloads
// the drive table; the previous table comes back afterwards.
class DriveTableScope {
public:
    explicit DriveTableScope(const QByteArray &Spec);
    ~DriveTableScope();

private:
    QByteArray FPrevious;
    bool FHadPrevious;
};

// Makes a fixture entry immutable (chattr +i) for the life of the object,
// where the file system and the user allow it.
class ImmutableScope {
public:
    explicit ImmutableScope(const QByteArray &NativePath);
    ~ImmutableScope();
    bool Applied() const { return FApplied; }

private:
    QByteArray FPath;
    bool FApplied = false;
};

// Puts the calling thread (the test's main thread, before any scan starts)
// into a mount namespace of its own whose mounts propagate nowhere, so a
// test may mount and unmount without touching the machine's mounts. False
// when that is not allowed (not root). Entered once per process; later calls
// keep it.
bool EnterPrivateMountNamespace();

// A small ext4 file system in an image file, mounted through a loop device
// at a folder for the life of the object (inside a private namespace).
class LoopFileSystem {
public:
    LoopFileSystem(const QByteArray &Image, const QByteArray &MountPoint);
    ~LoopFileSystem();
    bool Mounted() const { return FMounted; }
    // Unmounts now; false (with the reason in errno) when the kernel refuses.
    bool Unmount();

private:
    QByteArray FMountPoint;
    bool FMounted = false;
};

// Runs Body in a child process that has dropped to an unprivileged user
// (root reads every folder); returns the child's exit code, or -1 when no
// such user exists.
int RunAsUnprivileged(const std::function<int()> &Body);

// Processes events until Done() holds or TimeoutMs passes; returns Done().
bool WaitUntil(const std::function<bool()> &Done, int TimeoutMs = 30000);
