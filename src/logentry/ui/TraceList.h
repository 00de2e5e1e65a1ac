#pragma once

#include <QListWidget>
#include <QStringList>

// The trace list of the log data editor ("lstTrace"). An apply of thousands
// of cells traces tens of thousands of lines, and a list view lays out every
// row it holds whenever rows come in and it scrolls. So lines wait until a
// block of them has gathered, as large as the list already is (at least
// Block), and join it together with one scroll: laying the list out costs in
// proportion to its lines, not to their square. Every row is laid out at one
// size, that of the last row, which carries the width of the widest line (each
// line measured once, as it joins), so the list measures no other row.
class TraceList final : public QListWidget
{
    Q_OBJECT

public:
    static constexpr qsizetype Block = 256;

    explicit TraceList(QWidget *parent = nullptr);

    // A line for the list: it joins with its block.
    void add(const QString &line);
    // The lines still waiting join the list now, which scrolls to its end.
    void showWaiting();
    // Empties the list.
    void clearLines();
    // Every line shown, each followed by a carriage return and line feed.
    QString text() const;

private:
    QStringList m_waiting;
    int m_widest = 0; // the widest line's advance in the list's font
};
