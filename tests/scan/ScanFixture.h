#pragma once
// Helpers for scan tests: a recording listener, walks, and tree checks.

#include <Fixture.h>
#include "scan/UDiscElementList.h"

#include <QList>
#include <QString>
#include <gtest/gtest.h>

struct RecordingListener : scan::TScanListener {
    QList<QString> Calls;
    void DiscStartProgress(int i) override { Calls.append(QStringLiteral("start %1").arg(i)); }
    void DiscEndProgress(int i) override { Calls.append(QStringLiteral("end %1").arg(i)); }
};

// A tree listed by the walk, with the scan state it fed.
struct Walked {
    std::shared_ptr<scan::TDiscTree> Tree = std::make_shared<scan::TDiscTree>();
    std::shared_ptr<scan::TScanState> State = std::make_shared<scan::TScanState>();
    scan::TTreeWalk::TTarget Target(const QString &Directory) { return {Tree, State, nullptr, Directory, &Tree->Top}; }
    // On the calling thread alone.
    const scan::TDiscElementList &Here(const QString &Directory = QStringLiteral("T:\\")) {
        scan::TTreeWalk::RunHere(Target(Directory));
        return Tree->Top;
    }
};

// Sets the listing threads for the life of the object, then goes back to
// what the environment asks for.
struct ScanThreadsScope {
    explicit ScanThreadsScope(int Count) { scan::TScanPool::Instance().SetThreadCount(Count); }
    ~ScanThreadsScope() { scan::TScanPool::Instance().SetThreadCount(scan::TScanPool::ConfiguredThreadCount()); }
};

inline scan::TDiscElement *child(const scan::TDiscElementList *list, const QString &name) {
    if (!list) return nullptr;
    for (scan::TDiscElement *e : *list)
        if (e->ElementNameView() == name) return e;
    return nullptr;
}

// Walks a path of names ("a/b/c") from a top-level list.
inline scan::TDiscElement *find(const scan::TDiscElementList *top, const QString &path) {
    scan::TDiscElement *e = nullptr;
    for (const QString &name : path.split(u'/')) {
        e = child(e ? e->SubElements() : top, name);
        if (!e) return nullptr;
    }
    return e;
}

// Every folder's size is the sum of its children's and its counts match them.
inline void expectConsistent(const scan::TDiscElementList &list, scan::TDiscElement *parent) {
    for (scan::TDiscElement *e : list) {
        EXPECT_EQ(e->Parent(), parent);
        if (!e->SubElements()) continue;
        int64_t sum = 0;
        int files = 0, folders = 0;
        for (scan::TDiscElement *c : *e->SubElements()) {
            sum += c->Size();
            (c->SubElements() ? folders : files)++;
        }
        EXPECT_EQ(e->Size(), sum) << e->FullPath().toStdString();
        EXPECT_EQ(e->SubFileCount(), files);
        EXPECT_EQ(e->SubDirectoryCount(), folders);
        expectConsistent(*e->SubElements(), e);
    }
}

// Same elements in the same order, with the same sizes, counts and marks.
inline void expectSameTree(const scan::TDiscElementList &a, const scan::TDiscElementList &b) {
    ASSERT_EQ(a.Count(), b.Count());
    for (int i = 0; i < a.Count(); ++i) {
        const scan::TDiscElement &x = *a[i], &y = *b[i];
        ASSERT_EQ(x.ElementNameView(), y.ElementNameView()) << x.FullPath().toStdString();
        EXPECT_EQ(x.DiskElementType(), y.DiskElementType());
        EXPECT_EQ(x.Size(), y.Size()) << x.FullPath().toStdString();
        EXPECT_EQ(x.SubFileCount(), y.SubFileCount());
        EXPECT_EQ(x.SubDirectoryCount(), y.SubDirectoryCount());
        EXPECT_EQ(x.Flags(), y.Flags()) << x.FullPath().toStdString();
        if (x.SubElements() && y.SubElements()) expectSameTree(*x.SubElements(), *y.SubElements());
    }
}

inline int64_t topTotal(const scan::TDiscElementList &list) {
    int64_t sum = 0;
    for (scan::TDiscElement *e : list) sum += e->Size();
    return sum;
}
