#include "frmTags.h"

#include "DesignFont.h"
#include "TagList.h"
#include "Twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <utility>

using linfuse::ui::AddSortedItem;
using linfuse::ui::SetChecked;

namespace {

// Twips: left, top, width, height, as designed.
struct DesignBox {
    double left, top, width, height;
};
constexpr DesignBox kNewTagBox{120, 120, 1695, 375};
constexpr DesignBox kTextBox{1920, 120, 1575, 285};
constexpr DesignBox kDeleteBox{120, 600, 1695, 375};
constexpr DesignBox kListBox{1920, 480, 1575, 1425};
constexpr DesignBox kDefaultsBox{120, 1080, 1695, 375};
constexpr DesignBox kReturnBox{120, 1560, 1695, 375};
constexpr double kDesignWidth = 3675, kDesignHeight = 2025;

// The editor layout: the smallest outer size, and how much narrower and
// lower than the window the list is.
constexpr double kLeastWidth = 3700, kLeastHeight = 2400;
constexpr double kListNarrower = 2200, kListLower = 900;

// The fewest whole pixels that are at least this many twips, so a size
// raised to a minimum reads back as no less than it.
int PixelsSpanning(double twips) { return static_cast<int>(std::ceil(twips / linfuse::ui::TwipsPerPixel() - 1e-9)); }

}  // namespace

frmTags::frmTags(QListWidget* mainTagList, std::function<void()> defaultTags, QAction* keepLetters, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      cmdNewTag(new QPushButton(tr("Enter New Tag ------>"), this)),
      txtNewTag(new QLineEdit(this)),
      cmdDeleteTag(new QPushButton(tr("Delete Selected Tags"), this)),
      lstEditTags(new QListWidget(this)),
      cmdDefaultTags(new QPushButton(tr("Load Default Tags"), this)),
      cmdReturn(new QPushButton(tr("Return to Linfuse"), this)),
      lstTags_(mainTagList),
      defaultTags_(std::move(defaultTags)),
      keepLetters_(keepLetters),
      mainWindow_(mainWindow) {
    setObjectName(QStringLiteral("frmTags"));
    setWindowTitle(tr("Linfuse - Edit Line Tags"));
    setFont(linfuse::ui::DesignFont());
    cmdNewTag->setObjectName(QStringLiteral("cmdNewTag"));
    txtNewTag->setObjectName(QStringLiteral("txtNewTag"));
    cmdDeleteTag->setObjectName(QStringLiteral("cmdDeleteTag"));
    lstEditTags->setObjectName(QStringLiteral("lstEditTags"));
    cmdDefaultTags->setObjectName(QStringLiteral("cmdDefaultTags"));
    cmdReturn->setObjectName(QStringLiteral("cmdReturn"));
    lstEditTags->setSelectionMode(QAbstractItemView::ExtendedSelection);
    PlaceControls();
    BuildLanguageMenu();

    connect(cmdNewTag, &QPushButton::clicked, this, &frmTags::EnterNewTag);
    connect(cmdDeleteTag, &QPushButton::clicked, this, &frmTags::DeleteSelectedTags);
    connect(cmdDefaultTags, &QPushButton::clicked, this, &frmTags::LoadDefaults);
    connect(cmdReturn, &QPushButton::clicked, this, &frmTags::ReturnToMain);
    txtNewTag->installEventFilter(this);
    lstEditTags->installEventFilter(this);

    // Leaving the program moves the focus to no widget with no window active;
    // any other focus change happens inside the program.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this,
                          [this] { programLeft_ = QApplication::activeWindow() == nullptr; });
}

// The children's focus changes while QWidget tears them down must not reach
// a half-destroyed editor.
frmTags::~frmTags() {
    disconnect(focusWatch_);
    txtNewTag->removeEventFilter(this);
    lstEditTags->removeEventFilter(this);
}

void frmTags::PlaceControls() {
    const auto place = [](QWidget* control, const DesignBox& box) {
        linfuse::ui::PlaceTwips(control, box.left, box.top, box.width, box.height);
    };
    place(cmdNewTag, kNewTagBox);
    place(txtNewTag, kTextBox);
    place(cmdDeleteTag, kDeleteBox);
    place(lstEditTags, kListBox);
    place(cmdDefaultTags, kDefaultsBox);
    place(cmdReturn, kReturnBox);
    resize(linfuse::ui::ToPixels(kDesignWidth), linfuse::ui::ToPixels(kDesignHeight));
}

void frmTags::Refresh() {
    txtNewTag->clear();
    lstEditTags->clear();
    // Copied in lstTags' own order, so item i is item i in both lists.
    for (int i = 0; i < lstTags_->count(); ++i) lstEditTags->addItem(lstTags_->item(i)->text());
}

void frmTags::EnterNewTag() {
    const QString text = txtNewTag->text();
    if (text.isEmpty()) return;
    txtNewTag->clear();
    AddTag(text);
}

// An existing tag is checked; a new one goes into both lists, checked.
void frmTags::AddTag(const QString& text) {
    const int shared = std::min(lstTags_->count(), lstEditTags->count());
    for (int i = 0; i < shared; ++i) {
        if (lstEditTags->item(i)->text() == text) {
            SetChecked(lstTags_, i, true);
            return;
        }
    }
    AddSortedItem(lstEditTags, text, false);
    SetChecked(lstTags_, AddSortedItem(lstTags_, text, true), true);
}

void frmTags::DeleteSelectedTags() {
    // Downwards, so the numbers of the items not yet visited stay valid.
    for (int i = lstEditTags->count() - 1; i >= 0; --i) {
        if (!lstEditTags->item(i)->isSelected()) continue;
        delete lstEditTags->takeItem(i);
        delete lstTags_->takeItem(i);
    }
}

void frmTags::LoadDefaults() {
    defaultTags_();
    Refresh();
}

void frmTags::ReturnToMain() {
    mainWindow_->show();
    mainWindow_->raise();
    mainWindow_->activateWindow();
    hide();
}

bool frmTags::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !programLeft_) Refresh();
    return QWidget::event(event);
}

void frmTags::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) Refresh();
}

void frmTags::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayOutEditor();
}

// Width and Height are the outer size; the frame's share stays as it is.
void frmTags::LayOutEditor() {
    if (isMinimized()) return;
    using linfuse::ui::ToPixels;
    using linfuse::ui::ToTwips;
    const QSize outer = frameGeometry().size();
    const QSize wanted = outer.expandedTo(QSize(PixelsSpanning(kLeastWidth), PixelsSpanning(kLeastHeight)));
    if (wanted != outer) resize(size() + (wanted - outer));

    const int listWidth = ToPixels(ToTwips(wanted.width()) - kListNarrower);
    lstEditTags->resize(listWidth, ToPixels(ToTwips(wanted.height()) - kListLower));
    txtNewTag->resize(listWidth, txtNewTag->height());
}

bool frmTags::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == txtNewTag) {
            if (key == Qt::Key_Return || key == Qt::Key_Enter) EnterNewTag();
            if (key == Qt::Key_Escape) txtNewTag->clear();
        } else if (watched == lstEditTags && key == Qt::Key_Delete) {
            DeleteSelectedTags();
        }
    }
    // The key goes on to the control as well.
    return QWidget::eventFilter(watched, event);
}
