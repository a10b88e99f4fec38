/*
 * Builds the non-modal progress window: a word-wrapped text, a 0 to 100 bar with its own text
 * hidden, a row showing the percent as a number between "Percent" and "Complete", and a second
 * line below. setPercent keeps bar and number in step, and the getters read the widgets back.
 */
#include "platform/qt/progress_dialog.h"

#include "platform/qt/fonts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace platform::qt {

ProgressDialog::ProgressDialog(const QString& title, const QString& text, QWidget* parent)
    : QDialog(parent), text_(new QLabel(text)), meter_(new QProgressBar), percentValue_(new QLabel(QStringLiteral("0"))),
      secondText_(new QLabel)
{
    setObjectName(QStringLiteral("progressMeter"));
    setWindowTitle(title);
    setModal(false);
    useFixedFont(this);
    meter_->setRange(0, 100);
    meter_->setValue(0);
    meter_->setTextVisible(false);

    auto* counts = new QHBoxLayout;
    counts->addWidget(new QLabel(QStringLiteral("Percent")));
    counts->addWidget(percentValue_);
    counts->addWidget(new QLabel(QStringLiteral("Complete")));
    counts->addStretch();

    auto* layout = new QVBoxLayout(this);
    text_->setWordWrap(true);
    layout->addWidget(text_);
    layout->addWidget(meter_);
    layout->addLayout(counts);
    layout->addWidget(secondText_);
    // About 60 widths of 'M' in the dialog's font as it stands after useFixedFont has run.
    setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 60);
}

void ProgressDialog::setPercent(int percent)
{
    // Clamped so the bar and the number never disagree: 150 shows 100, -5 shows 0. percent()
    // returns the clamped value.
    const int p = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
    meter_->setValue(p);
    percentValue_->setText(QString::number(p));
}

void ProgressDialog::setSecondText(const QString& text) { secondText_->setText(text); }

int ProgressDialog::percent() const { return meter_->value(); }

QString ProgressDialog::text() const { return text_->text(); }

QString ProgressDialog::secondText() const { return secondText_->text(); }

} // namespace platform::qt
