#include "widgets/FileDialogColumns.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QHeaderView>
#include <QLayout>
#include <QListView>
#include <QLocale>
#include <QMimeDatabase>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <initializer_list>

namespace {
enum Column { NameColumn, SizeColumn, TypeColumn, DateColumn };

// A detective's export file: a name of two words and ".exp".
constexpr int kNameLetters = 34;

// The widest text a column shows for the files of a data folder, as the
// file list writes it: sizes and dates in the system's format, the type of
// a folder and of a text file (an export), of a file of no known kind.
int widestSample(const QFontMetrics& fm, Column column)
{
    const QLocale locale = QLocale::system();
    QStringList samples;
    switch (column) {
    case NameColumn:
        samples << QString(kNameLetters, QLatin1Char('n'));
        break;
    case SizeColumn:
        samples << locale.formattedDataSize(qint64(999) * 1024 * 1024 + 1023 * 1024);
        break;
    case TypeColumn:
        samples << QCoreApplication::translate("QAbstractFileIconProvider", "Folder")
                << QCoreApplication::translate("QAbstractFileIconProvider", "%1 File").arg("EXP")
                << QMimeDatabase().mimeTypeForName(QStringLiteral("text/plain")).comment();
        break;
    case DateColumn:
        samples << locale.toString(QDateTime(QDate(2028, 12, 28), QTime(23, 58)), QLocale::ShortFormat);
        break;
    }
    int widest = 0;
    for (const QString& s : samples)
        widest = std::max(widest, fm.horizontalAdvance(s));
    return widest;
}

int sidebarWidth(QListView& sidebar)
{
    const int frame = 2 * sidebar.frameWidth();
    const int bar = sidebar.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &sidebar);
    return sidebar.sizeHintForColumn(0) + frame + bar;
}
} // namespace

int SizeFileDialogColumns(QFileDialog& dialog)
{
    auto* tree = dialog.findChild<QTreeView*>("treeView");
    if (!tree)
        return 0;
    QHeaderView* header = tree->header();
    const QFontMetrics fm(tree->font());
    // Room for the sort arrow beside a caption, the icon beside a name and
    // the cell's margins.
    const int padding = fm.horizontalAdvance(QStringLiteral("MM"));
    const int icon = tree->iconSize().isValid() ? tree->iconSize().width() : fm.height();
    int listWidth = 0;
    for (Column c : {NameColumn, SizeColumn, TypeColumn, DateColumn}) {
        int width = std::max(header->sectionSizeHint(c), widestSample(fm, c) + padding);
        if (c == NameColumn)
            width += icon;
        header->resizeSection(c, width);
        listWidth += width;
    }
    // The name column takes whatever the dialog's width leaves; the others
    // keep their room.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    listWidth += 2 * tree->frameWidth() + tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree);

    int sideWidth = 0;
    auto* sidebar = dialog.findChild<QListView*>("sidebar");
    auto* splitter = dialog.findChild<QSplitter*>("splitter");
    if (sidebar && splitter) {
        sideWidth = sidebarWidth(*sidebar) + splitter->handleWidth();
        splitter->setSizes({sidebarWidth(*sidebar), listWidth});
    }
    int margins = 0;
    if (const QLayout* layout = dialog.layout())
        margins = layout->contentsMargins().left() + layout->contentsMargins().right();
    return sideWidth + listWidth + margins;
}
