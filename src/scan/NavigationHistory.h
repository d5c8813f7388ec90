#pragma once
// Where a drive slot's chart stands: the folder in the centre (null for the
// drive itself) and the Back and Forward lists of earlier centres (entries
// may be null too). Moving into a folder keeps the Forward list, so Forward
// still leads back to where Back came from.

#include <QList>

namespace scan {

class TDiscElement;

class TNavigationHistory {
public:
    TDiscElement *Current() const { return FCurrent; }
    bool CanBack() const { return !FBack.isEmpty(); }
    bool CanForward() const { return !FForward.isEmpty(); }
    // The last entry of each is where Back (Forward) goes next.
    const QList<TDiscElement *> &BackList() const { return FBack; }
    const QList<TDiscElement *> &ForwardList() const { return FForward; }

    // Folder becomes the centre; the centre before it goes onto the Back list.
    void Enter(TDiscElement *Folder);
    // False, with nothing changed, when there is nowhere to go.
    bool Back();
    bool Forward();
    // To the centre's parent (from a top-level folder to the drive), as
    // Enter does; false at the drive.
    bool Up();
    // Puts Folder in the centre's place without a step of history (a
    // rescan's live folder for the detached one it replaced).
    void ReplaceCurrent(TDiscElement *Folder) { FCurrent = Folder; }
    void Clear();
    // Every element the history can still lead to.
    QList<TDiscElement *> Entries() const;

private:
    bool Step(QList<TDiscElement *> &From, QList<TDiscElement *> &To);

    TDiscElement *FCurrent = nullptr;
    QList<TDiscElement *> FBack;
    QList<TDiscElement *> FForward;
};

} // namespace scan
