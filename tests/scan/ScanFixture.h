#pragma once
// Helpers for scan tests: a recording listener and tree checks.

#include <Fixture.h>
#include <UDiscElementList.h>

#include <QList>
#include <QString>
#include <gtest/gtest.h>

struct RecordingListener : TScanListener {
    QList<QString> Calls;
    double LastPercent = -1;
    QString LastDirectory;
    RecordingListener() { SetScanListener(this); }
    ~RecordingListener() override { SetScanListener(nullptr); }
    void DiscStartProgress(int i) override { Calls.append(QStringLiteral("start %1").arg(i)); }
    void DiscEndProgress(int i) override { Calls.append(QStringLiteral("end %1").arg(i)); }
    void DiscProgress(int i, double p, const QString &d) override {
        Calls.append(QStringLiteral("progress %1").arg(i));
        LastPercent = p;
        LastDirectory = d;
    }
};

inline TDiscElement *child(const TDiscElementList *list, const QString &name) {
    if (!list) return nullptr;
    for (TDiscElement *e : *list)
        if (e->ElementNameView() == name) return e;
    return nullptr;
}

// Walks a path of names ("a/b/c") from a top-level list.
inline TDiscElement *find(const TDiscElementList *top, const QString &path) {
    TDiscElement *e = nullptr;
    for (const QString &name : path.split(u'/')) {
        e = child(e ? e->SubElements() : top, name);
        if (!e) return nullptr;
    }
    return e;
}

// Every folder's size is the sum of its children's and its counts match them.
inline void expectConsistent(const TDiscElementList &list, TDiscElement *parent) {
    for (TDiscElement *e : list) {
        EXPECT_EQ(e->Parent(), parent);
        if (!e->SubElements()) continue;
        int64_t sum = 0;
        int files = 0, folders = 0;
        for (TDiscElement *c : *e->SubElements()) {
            sum += c->Size();
            (c->SubElements() ? folders : files)++;
        }
        EXPECT_EQ(e->Size(), sum) << e->FullPath().toStdString();
        EXPECT_EQ(e->SubFileCount(), files);
        EXPECT_EQ(e->SubDirectoryCount(), folders);
        expectConsistent(*e->SubElements(), e);
    }
}

inline int64_t topTotal(const TDiscElementList &list) {
    int64_t sum = 0;
    for (TDiscElement *e : list) sum += e->Size();
    return sum;
}
