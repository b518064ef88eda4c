#pragma once
// The simple combo box of the entry window (a list that is always open under an edit line):
// the user types a new value or picks one already used. Picking an item copies it into the
// edit line; typing leaves the list without selection, so a typed value is a new one.

#include <QString>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;

namespace album::entry {

class ComboSimple : public QWidget {
    Q_OBJECT
public:
    explicit ComboSimple(QWidget *parent = nullptr);

    QLineEdit *edit() const { return edit_; }
    QListWidget *liste() const { return liste_; }

    // The text of the edit line (the value of the control).
    QString text() const;
    // Sets the edit line; the item written exactly so (if any) becomes the selected one.
    void setText(const QString &texte);
    // Index of the selected item, -1 when none. Setting -1 empties the edit line too.
    int ListIndex() const;
    void setListIndex(int index);
    int ListCount() const;
    QString List(int index) const;
    // Replaces the items (kept in the order given); the edit line keeps its text.
    void remplir(const QStringList &elements);
    void Clear();

signals:
    void modifie();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    QLineEdit *edit_ = nullptr;
    QListWidget *liste_ = nullptr;
};

} // namespace album::entry
