/*
 * One form serves both adding and editing a dictionary field entry. kPlaces lays out one line edit
 * per dictionary column in a grid; entries_ holds them by column, filled from a FieldEntry. save()
 * reads every entry back into a FieldEntry and passes it to addFieldEntry when record_ is 0, or to
 * updateFieldEntry otherwise; the dialog closes only when that call succeeds. addField and
 * editField open a form only after canAddField or readFieldEntry allows it, and return whether the
 * form was accepted.
 */
#include "tools/ui/dictionary_field_dialog.h"

#include "platform/qt/buttons.h"
#include "platform/qt/fonts.h"
#include "platform/qt/text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace toolsui {

using platform::qt::fromQt;
using platform::qt::toQt;
using C = tools::DictionaryColumn;

namespace {

// One entry of the form's layout. values() reads every slot of entries_, so kPlaces must name each
// dictionary column exactly once.
struct Place {
    const char* label;
    C column;
    int buffer; // characters the entry takes
    int row;
    int column_at; // 0: the first entry of its row, 1 and 2: beside it
};

// The entries in the order a person reads them; the previous segment's qualifier and
// position stand beside it, as the segment's own do.
constexpr Place kPlaces[] = {
    {"Field Name ", C::FieldName, 120, 0, 0},
    {"Width ", C::Width, 16, 1, 0},
    {"Description ", C::Desc, 255, 2, 0},
    {"Conditional Field ", C::CondField, 120, 3, 0},
    {"Toggle Field ", C::TField, 120, 4, 0},
    {"Transaction ", C::Trans, 5, 5, 0},
    {"Segment ", C::Segment, 5, 6, 0},
    {"Qualifier ", C::SegQual, 5, 6, 1},
    {"Position ", C::SegQualPos, 5, 6, 2},
    {"Previous Segment ", C::PrevSeg, 5, 7, 0},
    {"Qualifier", C::PrevSegQ, 5, 7, 1},
    {"Position", C::PrevSegQp, 5, 7, 2},
    {"Element Position ", C::ElementPos, 5, 8, 0},
    {"Sub-Element Position ", C::SubElPos, 5, 9, 0},
    {"Level ", C::Level, 5, 10, 0},
    {"Occurrence ", C::Occurrence, 5, 11, 0},
    {"Service Line Number ", C::LineNo, 5, 12, 0},
    {"Data Starting Position ", C::DatasPos, 5, 13, 0},
    {"Function ", C::Function, 255, 14, 0},
};

} // namespace

// The add form: record_ stays 0 and every entry starts empty.
DictionaryFieldDialog::DictionaryFieldDialog(platform::Ui& ui, std::string folder, std::string table, QWidget* parent)
    : QDialog(parent), ui_(ui), folder_(std::move(folder)), table_(std::move(table))
{
    setWindowTitle(QStringLiteral("Add Field"));
    build({});
}

// record_ decides which call save() makes, so an edit form needs a record other than 0.
DictionaryFieldDialog::DictionaryFieldDialog(platform::Ui& ui, std::string folder, std::string table, int record,
                                             const tools::FieldEntry& entry, QWidget* parent)
    : QDialog(parent), ui_(ui), folder_(std::move(folder)), table_(std::move(table)), record_(record)
{
    setWindowTitle(toQt("Edit Field in " + table_));
    build(entry);
}

void DictionaryFieldDialog::build(const tools::FieldEntry& values)
{
    setObjectName(QStringLiteral("dictionaryField"));
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    const QFontMetrics m(platform::qt::fixedFont());
    const int glyph = m.horizontalAdvance(QLatin1Char('M'));
    // Indexed by the column's enum value; the entry's object name is that column's name.
    const auto& columns = tools::dictionaryColumns();
    for (const Place& p : kPlaces) {
        const auto at = static_cast<std::size_t>(p.column);
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(columns[at].name.c_str()));
        // A value read from the table keeps all of itself, even where it is longer than
        // what a person may type: an "Update" must not cut what an import put there.
        e->setMaxLength(std::max<int>(p.buffer, static_cast<int>(toQt(values.values[at]).size())));
        e->setText(toQt(values.values[at]));
        // Short entries, with a buffer of 16 or less (Width and the five-character ones), get a
        // fixed width of 12 glyphs. Longer ones stretch.
        if (p.buffer <= 16)
            e->setFixedWidth(glyph * 12);
        entries_[at] = e;
        // Labels go in grid column 2*column_at and entries one to the right, so the Segment row
        // fills columns 0 to 5. A long first entry spans columns 1 to 5 instead.
        const int gridColumn = p.column_at * 2;
        grid->addWidget(new QLabel(QString::fromLatin1(p.label), this), p.row, gridColumn);
        if (p.buffer > 16 && p.column_at == 0)
            grid->addWidget(e, p.row, 1, 1, 5);
        else
            grid->addWidget(e, p.row, gridColumn + 1);
    }
    // The width's type has a label and nothing to enter.
    grid->addWidget(new QLabel(QStringLiteral("Type "), this), 1, 2);
    // Column 5, the last entry column, takes any spare width.
    grid->setColumnStretch(5, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // The button reads "Add" in the add form and "Update" in the edit form.
    QPushButton* save =
        platform::qt::addNamedButton(buttons, this, record_ == 0 ? QStringLiteral("Add") : QStringLiteral("Update"));
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &DictionaryFieldDialog::save);
    outer->addLayout(buttons);
    platform::qt::useFixedFont(this);
    // 90 glyphs wide, with the height the layout asks for.
    resize(glyph * 90, sizeHint().height());
}

QLineEdit* DictionaryFieldDialog::entry(tools::DictionaryColumn column) const
{
    // Both constructors run build(), so every slot is set once construction ends.
    return entries_[static_cast<std::size_t>(column)];
}

tools::FieldEntry DictionaryFieldDialog::values() const
{
    tools::FieldEntry e;
    // Every column's text is taken, whether or not it was edited.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        e.values[i] = fromQt(entries_[i]->text());
    return e;
}

void DictionaryFieldDialog::save()
{
    // Both calls are given ui_ to report a failure. On failure the form stays open with what was
    // typed.
    const bool done = record_ == 0 ? tools::addFieldEntry(ui_, folder_, table_, values())
                                   : tools::updateFieldEntry(ui_, folder_, table_, record_, values());
    if (done)
        accept();
}

bool addField(platform::Ui& ui, const std::string& folder, const std::string& table, QWidget* parent)
{
    // When the table cannot take a field, no form is shown and false is returned.
    if (!tools::canAddField(ui, folder, table))
        return false;
    DictionaryFieldDialog d(ui, folder, table, parent);
    return d.exec() == QDialog::Accepted;
}

bool editField(platform::Ui& ui, const std::string& folder, const std::string& table, int record,
               const std::string& fieldName, QWidget* parent)
{
    // When nothing is read for `fieldName` at `record`, no form is shown and false is returned.
    const auto entry = tools::readFieldEntry(ui, folder, table, record, fieldName);
    if (!entry)
        return false;
    DictionaryFieldDialog d(ui, folder, table, record, *entry, parent);
    // The form is accepted only from save() after a successful update.
    return d.exec() == QDialog::Accepted;
}

} // namespace toolsui
