#pragma once

#include "support/FilePages.h"

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QString>

// Damage of every kind a failing disk, a torn write or a stray pointer leaves
// in a file, made on a sound file's bytes where a seeded random generator
// chooses: the same seed gives the same damage.
namespace PageDamage {

enum class Kind {
    Ones,                 // a whole page of 0xff
    Zeros,                // a whole page of zeros
    Random,               // a whole page of random bytes
    BitFlips,             // one to eight bits of a page flipped
    RecordHeaderBit,      // one bit of the types in a record's header flipped
    SecondHalfZeroed,     // a torn write: the page's second half zeroed
    SwapWithinTree,       // two pages of one kind of one tree swapped
    SwapAcrossTrees,      // two pages of one kind of two trees swapped
    CopyOfAnother,        // a page overwritten with a copy of another of its kind
    CellPointersShuffled, // the cell pointers of a page in another order
    CellPointerIntoCell,  // a cell pointer leading into another cell
    CutShort,             // the file cut by 1, 3 or 10 pages
    OverflowToOtherChain, // a first overflow or a chain's next pointer led to another row's chain
    OverflowToFreePage,   // ... led to a free page
    OverflowToFirstPage,  // ... led to page 1
    IndexValue,           // a letter (or a number's last byte) of one index entry's value changed
    IndexKey,             // the row key of one index entry changed to another row's
    CellPointerPastPage,  // a cell pointer past the page's end, into another cell where
                          // the offset is taken within the page (a high bit flipped)
    LostWrite,            // a page put back to an older state of the file (a write the disk lost)
    LostWriteBesideIndexDamage, // a table leaf so, and a page of one of its table's indexes
                                // zeroed or of random bytes
    HeaderField,          // a field of the file's header that its pages contradict (the
                          // page size, the text encoding, auto-vacuum...) given another value
    PageCutOut,           // a page cut out of the file, every later page one nearer the start
    PagePutIn,            // a page put into the file (zeros, or a copy of the page before),
                          // every later page one nearer the end
    TwoAtOnce,            // two damages of different kinds above, each on pages of its own
};

QString nameOf(Kind kind);
QList<Kind> allKinds();
// The kinds of page a damage is made on; none for the damages made on the
// file as a whole (its end, its header, a page of any kind cut out or put in).
QList<FilePages::Part> partsOf(Kind kind);
// Where a damage of a kind with no parts is made.
QString placeOf(Kind kind);
// Whether every page of the file stays whole, though SQLite no longer reads
// them as written: a repair must save every row but those of a page cut out.
bool pagesStayWhole(Kind kind);

// Damages a sound file's bytes on a page of `part` (any for the kinds with no
// parts; for LostWriteBesideIndexDamage, the index's page) chosen by `random`.
// `older`: the file's bytes before its last writes, which a lost write puts
// back; empty where not known. The pages it changed (those cut away, for
// CutShort and PageCutOut; the page a page was put in before, for PagePutIn;
// page 1, for HeaderField); none where the file has no page this damage can
// be made on.
QList<int> damage(QByteArray &file, const FilePages &pages, Kind kind, FilePages::Part part,
                  QRandomGenerator &random, const QByteArray &older = {});

} // namespace PageDamage
