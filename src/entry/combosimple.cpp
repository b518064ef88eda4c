// The simple combo box: an edit line over a list, both filling the control's width.
#include "entry/combosimple.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace album::entry {

namespace {
// Height of the edit line, pixels (285 twips).
constexpr int HauteurEdit = 19;
} // namespace

ComboSimple::ComboSimple(QWidget *parent) : QWidget(parent) {
    edit_ = new QLineEdit(this);
    liste_ = new QListWidget(this);
    liste_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Row -1 means the selection was removed, and there is no item to read. The edit line is
    // blocked while it is filled, so a pick is announced by modifie alone.
    connect(liste_, &QListWidget::currentRowChanged, this, [this](int ligne) {
        if (ligne < 0)
            return;
        const QSignalBlocker b(edit_);
        edit_->setText(liste_->item(ligne)->text());
        emit modifie();
    });
    // textEdited comes from typing, not from setText. Resetting the current row also lets the same
    // item be picked again, since currentRowChanged needs a change of row.
    connect(edit_, &QLineEdit::textEdited, this, [this] {
        const QSignalBlocker b(liste_);
        liste_->setCurrentRow(-1);
        liste_->clearSelection();
        emit modifie();
    });
}

QString ComboSimple::text() const {
    return edit_->text();
}

// Emits no modifie. The comparison respects case, and among equal items the first is selected.
void ComboSimple::setText(const QString &texte) {
    const QSignalBlocker be(edit_);
    const QSignalBlocker bl(liste_);
    edit_->setText(texte);
    int trouve = -1;
    for (int i = 0; i < liste_->count() && trouve < 0; ++i)
        if (liste_->item(i)->text() == texte)
            trouve = i;
    liste_->setCurrentRow(trouve);
    if (trouve < 0)
        liste_->clearSelection();
}

int ComboSimple::ListIndex() const {
    const int r = liste_->currentRow();
    // A current row can be unselected, so both are checked.
    return (r >= 0 && liste_->item(r)->isSelected()) ? r : -1;
}

void ComboSimple::setListIndex(int index) {
    if (index < 0) {
        const QSignalBlocker be(edit_);
        const QSignalBlocker bl(liste_);
        liste_->setCurrentRow(-1);
        liste_->clearSelection();
        edit_->clear();
        return;
    }
    // An index past the end reads as empty text, which empties the edit line.
    setText(List(index));
}

int ComboSimple::ListCount() const {
    return liste_->count();
}

QString ComboSimple::List(int index) const {
    const QListWidgetItem *e = liste_->item(index);
    return e ? e->text() : QString();
}

// The selection is lost even if the new items contain the edit line's text; setText finds it
// again.
void ComboSimple::remplir(const QStringList &elements) {
    const QSignalBlocker bl(liste_);
    liste_->clear();
    liste_->addItems(elements);
}

void ComboSimple::Clear() {
    remplir({});
    const QSignalBlocker be(edit_);
    edit_->clear();
}

void ComboSimple::resizeEvent(QResizeEvent *e) {
    QWidget::resizeEvent(e);
    edit_->setGeometry(0, 0, width(), HauteurEdit);
    // At a height of 100 the list gets 81; below 19 it gets 0, not a negative height.
    liste_->setGeometry(0, HauteurEdit, width(), qMax(0, height() - HauteurEdit));
}

} // namespace album::entry
