/*
 * Builds and runs the three scanner boxes with Qt widgets. The chooser and the settings box are
 * modal: a builder makes the dialog, a companion function executes it and reads the answer back
 * from its lists by object name. The progress box instead stays open as long as its object lives,
 * and turns its button, Escape and the title bar into one cancel signal. When the dialog script is
 * active, no widget is made and the script gives the answers or follows the progress.
 */
#include "platform/numeriseur/numeriseur_boites.h"

#include "platform/dialogues/dialogues.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace album::numeriseur {

namespace {

// The object name is also the key by which findChild finds the lists after the box closes, so a
// name changed in a builder must change in the function that reads it.
void nommer(QWidget *w, const QString &nom, const QString &accessible = {}) {
    w->setObjectName(nom);
    w->setAccessibleDescription(nom);
    if (!accessible.isEmpty())
        w->setAccessibleName(accessible);
}

// OK / ANNULER buttons under the box's `texteOk`.
QDialogButtonBox *boutons(QDialog *d, const QString &texteOk) {
    auto *b = new QDialogButtonBox(d);
    QPushButton *ok = b->addButton(texteOk, QDialogButtonBox::AcceptRole);
    QPushButton *annuler = b->addButton(QStringLiteral("ANNULER"), QDialogButtonBox::RejectRole);
    nommer(ok, QStringLiteral("B_ok"));
    nommer(annuler, QStringLiteral("B_annuler"));
    ok->setDefault(true);
    QObject::connect(b, &QDialogButtonBox::accepted, d, &QDialog::accept);
    QObject::connect(b, &QDialogButtonBox::rejected, d, &QDialog::reject);
    return b;
}

// Without a parent the active window becomes the owner. Qt takes a deleted dialog out of its
// parent's children, so the unique_ptr may delete it first.
std::unique_ptr<QDialog> boite(QWidget *parent, const QString &titre) {
    auto d = std::make_unique<QDialog>(parent ? parent : QApplication::activeWindow());
    d->setWindowTitle(titre);
    d->setAccessibleName(titre);
    d->setObjectName(titre);
    d->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    return d;
}

// A box shown under the caller's hourglass still needs the arrow to be answered.
class Fleche {
public:
    // The state is kept at construction so that the destructor pops the override cursor only if
    // this object pushed one; Qt keeps these cursors on a stack.
    Fleche() : actif_(pointeurEstSablier()) {
        if (actif_)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~Fleche() {
        if (actif_)
            QApplication::restoreOverrideCursor();
    }
    Fleche(const Fleche &) = delete;
    Fleche &operator=(const Fleche &) = delete;

private:
    bool actif_;
};

} // namespace

std::unique_ptr<QDialog> construireChoix(QWidget *parent, const QStringList &lignes) {
    auto d = boite(parent, TitreChoix);
    auto *l = new QVBoxLayout(d.get());
    auto *invite = new QLabel(QStringLiteral("Choisissez le scanner à utiliser :"), d.get());
    auto *liste = new QListWidget(d.get());
    nommer(liste, QStringLiteral("L_scanners"), invite->text());
    liste->addItems(lignes);
    // Selecting the first row lets OK answer 0 at once. With no lines there is no row to select,
    // and currentRow stays -1, the same answer as a cancel.
    liste->setCurrentRow(0);
    liste->setMinimumWidth(420);
    invite->setBuddy(liste);
    l->addWidget(invite);
    l->addWidget(liste);
    l->addWidget(boutons(d.get(), QStringLiteral("OK")));
    QObject::connect(liste, &QListWidget::itemDoubleClicked, d.get(), &QDialog::accept);
    return d;
}

int choisirAppareil(QWidget *parent, const QStringList &lignes) {
    if (dialogues::script().actif()) {
        const std::vector<int> r = dialogues::script().repondreChoix(TitreChoix, {lignes});
        return r.empty() ? -1 : r.front();
    }
    const std::unique_ptr<QDialog> d = construireChoix(parent, lignes);
    // Declared after the dialog, so it is destroyed first and the hourglass returns on every way
    // out.
    const Fleche fleche;
    if (d->exec() != QDialog::Accepted)
        return -1;
    return d->findChild<QListWidget *>(QStringLiteral("L_scanners"))->currentRow();
}

std::unique_ptr<QDialog> construireReglages(QWidget *parent, const QStringList &modes, int mode,
                                            const QStringList &resolutions, int resolution) {
    auto d = boite(parent, TitreReglages);
    auto *l = new QVBoxLayout(d.get());
    auto *f = new QFormLayout;
    auto *cMode = new QComboBox(d.get());
    nommer(cMode, QStringLiteral("L_mode"), QStringLiteral("Mode"));
    cMode->addItems(modes);
    cMode->setCurrentIndex(mode);
    auto *cResolution = new QComboBox(d.get());
    nommer(cResolution, QStringLiteral("L_resolution"), QStringLiteral("Résolution"));
    cResolution->addItems(resolutions);
    cResolution->setCurrentIndex(resolution);
    // Only a label: the surface is shown for information and is not part of the answer.
    auto *surface = new QLabel(QStringLiteral("toute la vitre"), d.get());
    nommer(surface, QStringLiteral("E_surface"), QStringLiteral("Surface"));
    f->addRow(QStringLiteral("Mode :"), cMode);
    f->addRow(QStringLiteral("Résolution :"), cResolution);
    f->addRow(QStringLiteral("Surface :"), surface);
    l->addLayout(f);
    l->addWidget(boutons(d.get(), QStringLiteral("NUMERISER")));
    d->setMinimumWidth(320);
    return d;
}

// The answer holds the mode index, then the resolution index, both from 0: second mode and third
// resolution give {1, 2}. Callers must test for an empty vector before reading it.
std::vector<int> demanderReglages(QWidget *parent, const QStringList &modes, int mode,
                                  const QStringList &resolutions, int resolution) {
    if (dialogues::script().actif())
        return dialogues::script().repondreChoix(TitreReglages, {modes, resolutions});
    const std::unique_ptr<QDialog> d =
        construireReglages(parent, modes, mode, resolutions, resolution);
    const Fleche fleche;
    if (d->exec() != QDialog::Accepted)
        return {};
    return {d->findChild<QComboBox *>(QStringLiteral("L_mode"))->currentIndex(),
            d->findChild<QComboBox *>(QStringLiteral("L_resolution"))->currentIndex()};
}

namespace {

// Closing the progress box by its title bar or Escape is the same as "ANNULER".
class DialogueProgression : public QDialog {
public:
    using QDialog::QDialog;
    std::function<void()> surFermeture;

protected:
    // The base reject is not called, so the box stays visible after a cancel until its
    // BoiteProgression is destroyed.
    void reject() override {
        if (surFermeture)
            surFermeture();
    }
};

} // namespace

BoiteProgression::BoiteProgression(QWidget *parent) {
    if (dialogues::script().actif()) {
        // dialogue_ stays null on this path, and the other methods test that to know they must
        // talk to the script.
        dialogues::script().ouvrirProgression(TitreProgression, [this] { presser(); });
        return;
    }
    auto *d = new DialogueProgression(parent ? parent : QApplication::activeWindow());
    dialogue_.reset(d);
    d->setWindowTitle(TitreProgression);
    d->setAccessibleName(TitreProgression);
    d->setObjectName(TitreProgression);
    d->setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // show() returns at once, unlike exec(), so modality is what keeps the user out of the other
    // windows meanwhile.
    d->setWindowModality(Qt::ApplicationModal);
    d->surFermeture = [this] { presser(); };
    auto *l = new QVBoxLayout(d);
    etat_ = new QLabel(QStringLiteral("Numérisation en cours..."), d);
    nommer(etat_, QStringLiteral("E_etat"));
    barre_ = new QProgressBar(d);
    nommer(barre_, QStringLiteral("P_progression"), etat_->text());
    barre_->setRange(0, 100);
    barre_->setValue(0);
    barre_->setMinimumWidth(360);
    auto *annuler = new QPushButton(QStringLiteral("ANNULER"), d);
    nommer(annuler, QStringLiteral("B_annuler"));
    connect(annuler, &QPushButton::clicked, this, &BoiteProgression::presser);
    l->addWidget(etat_);
    l->addWidget(barre_);
    l->addWidget(annuler, 0, Qt::AlignRight);
    // The caller's hourglass stays on while the device works; the button still takes a click.
    d->show();
}

BoiteProgression::~BoiteProgression() {
    if (!dialogue_)
        dialogues::script().fermerProgression();
}

// Repeated values are dropped: 42, 42, 43 updates the bar twice. valeur_ starts at -2, so a first
// call with -1 or 0 still gets through.
void BoiteProgression::montrer(int pourcent) {
    if (pourcent == valeur_)
        return;
    valeur_ = pourcent;
    if (!dialogue_) {
        // A true answer from the script stands for a press on the cancel button.
        if (dialogues::script().avancerProgression(pourcent))
            presser();
        return;
    }
    if (pourcent < 0) {
        barre_->setRange(0, 0); // length unknown: the bar only shows that work goes on
    } else {
        // The range is set again before the value because an earlier unknown length may have left
        // it at 0 to 0.
        barre_->setRange(0, 100);
        barre_->setValue(pourcent);
    }
}

void BoiteProgression::presser() {
    if (annule_)
        return;
    // Set before the signal goes out, so a slot that leads back here finds it true and the signal
    // is not emitted twice.
    annule_ = true;
    // The label is null when the script is active.
    if (etat_)
        etat_->setText(QStringLiteral("Arrêt de la numérisation..."));
    emit annuler();
}

} // namespace album::numeriseur
