/*
 * Builds the dialog in which the user gives line styles to the eight edges of a cell block, and
 * keeps the result in the dialog's own public fields. Each edge button and each preset writes a
 * style code straight into those fields, and redraw() then copies all eight and the two multi-cell
 * flags to the preview, so the preview holds no state of its own. The fields therefore change
 * while the dialog is open, even if it is cancelled later, and Cancelled tells the caller whether
 * to use them. The caller must set the fields before showing, because showEvent() does the first
 * copy.
 */
#include "reports/ui/frmBorders.h"

#include "common/ui/FixedDialog.h"
#include "common/ui/OkCancelButtons.h"
#include "common/ui/ReturnKey.h"
#include "reports/ui/BordersPreview.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

using Edge = BordersPreview::Edge;

// A small picture of a block of four cells with one edge drawn black.
QIcon edgeIcon(Edge edge)
{
    // The block spans 1 to 15 in both directions with its middle lines at 8, which leaves a pixel
    // of white around it. The dotted grid is drawn first so that the black edge lies on top of it.
    QPixmap picture(17, 17);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(QPen(QColor(192, 192, 192), 1, Qt::DotLine));
    painter.drawRect(1, 1, 14, 14);
    painter.drawLine(8, 1, 8, 15);
    painter.drawLine(1, 8, 15, 8);
    painter.setPen(QPen(Qt::black, 2));
    switch (edge) {
    case Edge::Top:
        painter.drawLine(1, 1, 15, 1);
        break;
    case Edge::Bottom:
        painter.drawLine(1, 15, 15, 15);
        break;
    case Edge::Left:
        painter.drawLine(1, 1, 1, 15);
        break;
    case Edge::Right:
        painter.drawLine(15, 1, 15, 15);
        break;
    case Edge::Vertical:
        painter.drawLine(8, 1, 8, 15);
        break;
    case Edge::Horizontal:
        painter.drawLine(1, 8, 15, 8);
        break;
    case Edge::DiagonalUp:
        painter.drawLine(1, 15, 15, 1);
        break;
    // The one edge without a case of its own here is the falling diagonal, from top left to bottom
    // right.
    default:
        painter.drawLine(1, 1, 15, 15);
        break;
    }
    return QIcon(picture);
}

} // namespace

frmBorders::frmBorders(QWidget *parent) : QDialog(parent, FixedDialogFlags)
{
    setObjectName(QStringLiteral("frmBorders"));
    setWindowTitle(QStringLiteral("Borders"));

    auto *styles = new QGroupBox(QStringLiteral("Line Style"), this);
    auto *styleColumn = new QVBoxLayout(styles);
    m_lineStyles = new QButtonGroup(this);
    const std::array<std::pair<const char *, const char *>, 4> styleButtons{{
        {"cmdNoneStyle", "None"},
        {"cmdThinStyle", "Thin"},
        {"cmdThickStyle", "Thick"},
        {"cmdDashedStyle", "Dashed"},
    }};
    // The position in the table becomes the button's ID in the group and with it the style code
    // that ends up in the edge fields, so reordering the entries would change what is stored.
    // Thick, at position 2, stores 2.
    for (int code = 0; code < int(styleButtons.size()); ++code) {
        auto *button = new QToolButton(styles);
        button->setObjectName(QLatin1String(styleButtons[std::size_t(code)].first));
        button->setText(QLatin1String(styleButtons[std::size_t(code)].second));
        button->setCheckable(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_lineStyles->addButton(button, code);
        styleColumn->addWidget(button);
    }
    // The group is exclusive, so once Thin is checked here exactly one style stays chosen, and an
    // edge button works before the user has picked a style.
    m_lineStyles->button(1)->setChecked(true);
    styleColumn->addStretch();

    const auto pushButton = [this](const char *name, const QString &caption) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(QLatin1String(name));
        return button;
    };
    QPushButton *none = pushButton("cmdNone", QStringLiteral("None"));
    QPushButton *outline = pushButton("cmdOutside", QStringLiteral("Outline"));
    QPushButton *inside = pushButton("cmdInside", QStringLiteral("Inside"));
    // None clears all eight edges, diagonals included, whatever line style is chosen. Outline and
    // Inside touch only the edges they list and leave the others as they were, so pressing both
    // sets six edges and keeps the diagonals.
    connect(none, &QPushButton::clicked, this, [this] {
        preset({Edge::Top, Edge::Bottom, Edge::Left, Edge::Right, Edge::Vertical, Edge::Horizontal,
                Edge::DiagonalUp, Edge::DiagonalDown},
               0);
    });
    connect(outline, &QPushButton::clicked, this, [this] {
        preset({Edge::Top, Edge::Bottom, Edge::Left, Edge::Right}, chosenStyle());
    });
    connect(inside, &QPushButton::clicked, this, [this] {
        preset({Edge::Vertical, Edge::Horizontal}, chosenStyle());
    });
    auto *presets = new QHBoxLayout;
    presets->addWidget(new QLabel(QStringLiteral("Presets"), this));
    presets->addWidget(none);
    presets->addWidget(outline);
    presets->addWidget(inside);
    presets->addStretch();

    m_preview = new BordersPreview(this);
    const auto edgeButton = [this](const char *name, Edge edge, const QString &tip) {
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setIcon(edgeIcon(edge));
        button->setToolTip(tip);
        connect(button, &QToolButton::clicked, this, [this, edge] { toggleEdge(edge); });
        return button;
    };
    auto *border = new QGridLayout;
    border->addWidget(new QLabel(QStringLiteral("Border"), this), 0, 0, 1, 2);
    // The three buttons for the horizontal lines share one grid cell and differ only in alignment,
    // which puts each of them beside the height of its line in the preview.
    border->addWidget(edgeButton("cmdTop", Edge::Top, QStringLiteral("Top")), 1, 0, Qt::AlignTop);
    border->addWidget(
        edgeButton("cmdHorizontal", Edge::Horizontal, QStringLiteral("Inside Horizontal")), 1, 0,
        Qt::AlignVCenter);
    border->addWidget(edgeButton("cmdBottom", Edge::Bottom, QStringLiteral("Bottom")), 1, 0,
                      Qt::AlignBottom);
    border->addWidget(m_preview, 1, 1);
    // The same idea below the preview: the stretches spread left, vertical and right under their
    // lines, with the two diagonals at the ends.
    auto *under = new QHBoxLayout;
    under->addWidget(
        edgeButton("cmdDiagonalUp", Edge::DiagonalUp, QStringLiteral("Rising Diagonal")));
    under->addStretch();
    under->addWidget(edgeButton("cmdLeft", Edge::Left, QStringLiteral("Left")));
    under->addStretch();
    under->addWidget(edgeButton("cmdVertical", Edge::Vertical, QStringLiteral("Inside Vertical")));
    under->addStretch();
    under->addWidget(edgeButton("cmdRight", Edge::Right, QStringLiteral("Right")));
    under->addStretch();
    under->addWidget(
        edgeButton("cmdDiagonalDown", Edge::DiagonalDown, QStringLiteral("Falling Diagonal")));
    border->addLayout(under, 2, 1);

    const OkCancelButtons buttons(this);
    auto *right = new QVBoxLayout;
    right->addLayout(presets);
    right->addLayout(border);
    auto *top = new QHBoxLayout;
    top->addWidget(styles);
    top->addLayout(right);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons.row);

    connect(buttons.ok, &QPushButton::clicked, this, [this] {
        Cancelled = false;
        accept();
    });
    connect(buttons.cancel, &QPushButton::clicked, this, &frmBorders::reject);
    ReturnPressesOnlyTheDefault(*this);
}

// Edge values index this array, so its order must match the Edge enumeration. The pointers lead to
// the public fields themselves, and a write through them is what the caller reads back.
std::array<int *, 8> frmBorders::edges()
{
    return {&TopBorder,      &BottomBorder,     &LeftBorder,   &RightBorder,
            &VerticalBorder, &HorizontalBorder, &DiagUpBorder, &DiagDownBorder};
}

// checkedId() is -1 when no button is checked, which counts as style 0, none.
int frmBorders::chosenStyle() const
{
    return qMax(0, m_lineStyles->checkedId());
}

// A set edge is cleared first, even if another style is chosen: a thin edge (1) with Thick chosen
// goes to 0 on the first click and to 2 on the second. With None chosen a clear edge stays 0.
void frmBorders::toggleEdge(int edge)
{
    int &style = *edges()[std::size_t(edge)];
    style = style != 0 ? 0 : chosenStyle();
    redraw();
}

void frmBorders::preset(const QList<int> &edgesToSet, int style)
{
    for (const int edge : edgesToSet)
        *edges()[std::size_t(edge)] = style;
    redraw();
}

// Every change to the edge fields has to end here, since the preview paints from its own copies.
void frmBorders::redraw()
{
    const std::array<int *, 8> variables = edges();
    for (std::size_t e = 0; e < variables.size(); ++e)
        m_preview->edges[e] = *variables[e];
    m_preview->multiRows = MultiRows;
    m_preview->multiColumns = MultiColumns;
    m_preview->update();
}

// The fields are filled between construction and showing, so the preview can take them over only
// now. The size is fixed after adjustSize() has fitted it to the contents.
void frmBorders::showEvent(QShowEvent *event)
{
    redraw();
    adjustSize();
    setFixedSize(size());
    QDialog::showEvent(event);
}

// QDialog routes Esc and the close box through here too. Setting the flag again matters when the
// same dialog is shown once more after an OK, which left it false.
void frmBorders::reject()
{
    Cancelled = true;
    QDialog::reject();
}
