/*
 * Each of these calls goes one of two ways: to a real Qt dialog, or, when the shared script is
 * active, to the script, which answers without showing anything. The script holds a first-in,
 * first-out queue of expectations filled by chained calls. A scripted box is first written to the
 * journal, then takes the front expectation, and a mismatch is kept as a problem and thrown. A
 * progress box stays open across several calls, so its place in the journal is remembered from
 * opening to closing. The hourglass flag and the box counter are shared by both ways.
 */
#include "platform/dialogues/dialogues.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace album {

namespace {

// Mirrors the one wait cursor this code puts on Qt's override stack. The stack counts its calls,
// so the flag turns repeated calls into a plain on/off state.
bool sablier = false;
// Counts up in both modes and is not cleared by reinitialiser(), so compare two readings rather
// than expecting a value.
int boitesMontrees = 0;

} // namespace

QString dialogues::nomGenre(dialogues::Affichage::Genre genre) {
    switch (genre) {
    case dialogues::Affichage::Genre::Saisie:
        return QStringLiteral("saisie");
    case dialogues::Affichage::Genre::Choix:
        return QStringLiteral("choix");
    case dialogues::Affichage::Genre::Progression:
        return QStringLiteral("progression");
    case dialogues::Affichage::Genre::Ouvrir:
        return QStringLiteral("dialogue d'ouverture");
    case dialogues::Affichage::Genre::Enregistrer:
        return QStringLiteral("dialogue d'enregistrement");
    case dialogues::Affichage::Genre::Couleur:
        return QStringLiteral("dialogue des couleurs");
    case dialogues::Affichage::Genre::Police:
        return QStringLiteral("dialogue des polices");
    case dialogues::Affichage::Genre::Imprimante:
        return QStringLiteral("dialogue d'impression");
    // Boite and Bip both end here.
    default:
        return QStringLiteral("boîte");
    }
}

namespace {

// Answers that a box of this style can give.
bool reponsePossible(int style, int reponse) {
    // The low three bits hold the button set: 36 (vbYesNo + vbQuestion) gives 4. construire() and
    // reponse() use the same mask, and a set other than 1 or 4 counts as a lone OK in all three.
    switch (style & 7) {
    case vbOKCancel:
        return reponse == vbOK || reponse == vbCancel;
    case vbYesNo:
        return reponse == vbYes || reponse == vbNo;
    default:
        return reponse == vbOK;
    }
}

QMessageBox::Icon icone(int style) {
    // The icon is compared as a whole value, not bit by bit, because 48 (warning) is 16 and 32
    // together. A style of 36 gives 32, the question icon.
    switch (style & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int boiteQt(const QString &texte, int style, const QString &titre) {
    const std::unique_ptr<QMessageBox> boite = dialogues::construire(texte, style, titre);
    // A box shown under the hourglass still needs the arrow to be answered.
    const bool sablierActif = sablier;
    if (sablierActif)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    boite->exec();
    // Tests the value read before exec(), since the box runs an event loop in which the flag may
    // change. The arrow pushed is thus matched by exactly one restore.
    if (sablierActif)
        QApplication::restoreOverrideCursor();
    return dialogues::reponse(*boite, style);
}

} // namespace

int MsgBox(const QString &texte, int style, const QString &titre) {
    // Counted before the script is asked, so a box that ends in an exception counts too.
    ++boitesMontrees;
    dialogues::Script &s = dialogues::script();
    if (s.actif())
        return s.repondreBoite(texte, style, titre);
    return boiteQt(texte, style, titre);
}

QString InputBox(const QString &invite, const QString &titre, const QString &defaut) {
    ++boitesMontrees;
    dialogues::Script &s = dialogues::script();
    // The script gets no default text: its answer is the whole text typed.
    if (s.actif())
        return s.repondreSaisie(invite, titre);
    QInputDialog dialogue(QApplication::activeWindow());
    dialogue.setWindowTitle(titre);
    dialogue.setLabelText(dialogues::lignes(invite));
    dialogue.setTextValue(defaut);
    dialogue.setOkButtonText(QStringLiteral("OK"));
    dialogue.setCancelButtonText(QStringLiteral("Annuler"));
    dialogue.setAccessibleName(titre);
    dialogue.setAccessibleDescription(dialogues::lignes(invite));
    // A cancelled box and an accepted blank one both give an empty text, so callers cannot tell
    // them apart with isEmpty().
    if (dialogue.exec() != QDialog::Accepted)
        return {};
    return dialogue.textValue();
}

void Beep() {
    dialogues::Script &s = dialogues::script();
    if (s.actif())
        s.noterBip();
    else
        QApplication::beep();
}

void pointeurSablier() {
    // A second push would need a second restore, and a single pointeurNormal() would then leave
    // the hourglass showing.
    if (sablier)
        return;
    sablier = true;
    if (!dialogues::script().actif())
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void pointeurNormal() {
    // Without a hourglass of ours there is nothing to pop, and a restore here could remove a
    // cursor set by other code.
    if (!sablier)
        return;
    sablier = false;
    if (!dialogues::script().actif())
        QApplication::restoreOverrideCursor();
}

bool pointeurEstSablier() {
    return sablier;
}

namespace dialogues {

int nombreBoites() {
    return boitesMontrees;
}

std::unique_ptr<QMessageBox> construire(const QString &texte, int style, const QString &titre) {
    auto boite = std::make_unique<QMessageBox>(icone(style), titre, lignes(texte),
                                               QMessageBox::NoButton, QApplication::activeWindow());
    // The object names set here and on the buttons are not shown to the user. reponse() recognises
    // the clicked button by them, so a renamed button must be changed in both places.
    boite->setObjectName(QStringLiteral("MsgBox"));
    boite->setAccessibleName(titre);
    boite->setAccessibleDescription(lignes(texte));
    if ((style & 7) == vbYesNo) {
        QPushButton *oui = boite->addButton(QStringLiteral("Oui"), QMessageBox::YesRole);
        QPushButton *non = boite->addButton(QStringLiteral("Non"), QMessageBox::NoRole);
        oui->setObjectName(QStringLiteral("Oui"));
        non->setObjectName(QStringLiteral("Non"));
        boite->setDefaultButton(oui);
        boite->setEscapeButton(non); // a closed Yes/No box answers No
    } else {
        QPushButton *ok = boite->addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        ok->setObjectName(QStringLiteral("OK"));
        boite->setDefaultButton(ok);
        QPushButton *annuler = nullptr;
        if ((style & 7) == vbOKCancel) {
            annuler = boite->addButton(QStringLiteral("Annuler"), QMessageBox::RejectRole);
            annuler->setObjectName(QStringLiteral("Annuler"));
        }
        // Closing the box or pressing Escape counts as this button: vbCancel when there is an
        // Annuler, otherwise vbOK.
        boite->setEscapeButton(annuler ? annuler : ok);
    }
    return boite;
}

int reponse(const QMessageBox &boite, int style) {
    const QAbstractButton *clic = boite.clickedButton();
    // With no button clicked the name is empty, which gives vbNo for a Yes/No box and vbOK for the
    // others.
    const QString nom = clic ? clic->objectName() : QString();
    if ((style & 7) == vbYesNo)
        return nom == QLatin1String("Oui") ? vbYes : vbNo;
    return nom == QLatin1String("Annuler") ? vbCancel : vbOK;
}

QString lignes(const QString &texte) {
    QString t = texte;
    // The pair must go first: replacing lone CRs before it would turn one CR LF into two line
    // breaks. "a\r\nb\rc" becomes "a\nb\nc".
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

Script &script() {
    // Built on the first call and shared by every caller, with scripted mode off until activer()
    // is called.
    static Script s;
    return s;
}

Script &Script::boite(const QString &titre, const QString &extrait, int reponse,
                      std::function<void()> avant, int style) {
    // The kind is left at its default, Boite. The order in which expectations are queued is the
    // order in which the boxes must appear.
    Attente a;
    a.titre = titre;
    a.extrait = extrait;
    a.reponse = reponse;
    a.avant = std::move(avant);
    a.style = style;
    attentes_.push_back(std::move(a));
    return *this;
}

Script &Script::saisie(const QString &titre, const QString &reponse) {
    Attente a;
    a.genre = Affichage::Genre::Saisie;
    a.titre = titre;
    // The typed answer goes in `texte`, because `reponse` is the button number of a message box.
    a.texte = reponse;
    attentes_.push_back(std::move(a));
    return *this;
}

Script &Script::choix(const QString &titre, const QStringList &reponses) {
    Attente a;
    a.genre = Affichage::Genre::Choix;
    a.titre = titre;
    a.choix = reponses;
    attentes_.push_back(std::move(a));
    return *this;
}

Script &Script::progression(const QString &titre, int annulerA) {
    Attente a;
    a.genre = Affichage::Genre::Progression;
    a.titre = titre;
    a.annulerA = annulerA;
    attentes_.push_back(std::move(a));
    return *this;
}

void Script::echec(const QString &message) {
    // Recorded before the throw, so the problem outlives a caught exception. Callers count on not
    // coming back from here: the empty-queue checks are directly followed by front().
    problemes_ << message;
    throw DialogueImprevu(message);
}

int Script::repondreBoite(const QString &texte, int style, const QString &titre) {
    // Written to the journal before any check, so an unexpected box appears there too, with an
    // empty answer.
    journal_.push_back({Affichage::Genre::Boite, titre, texte, style, {}});
    const QString vu = QStringLiteral("boîte \"%1\" (\"%2\")").arg(titre, lignes(texte));
    if (attentes_.empty())
        echec(QStringLiteral("%1 non prévue").arg(vu));
    Attente a = std::move(attentes_.front());
    // The expectation is used up even if it turns out not to match, so the next box is compared
    // with the following one.
    attentes_.pop_front();
    if (a.genre != Affichage::Genre::Boite)
        echec(QStringLiteral("%1 au lieu de \"%2\"").arg(vu, a.titre));
    if (a.titre != titre)
        echec(QStringLiteral("%1 au lieu de la boîte \"%2\"").arg(vu, a.titre));
    // Both texts are normalised, so an extract written with LF matches a box text joined by CR.
    if (!a.extrait.isEmpty() && !lignes(texte).contains(lignes(a.extrait)))
        echec(QStringLiteral("%1 sans le texte attendu \"%2\"").arg(vu, a.extrait));
    if (a.style >= 0 && a.style != style)
        echec(QStringLiteral("%1 de style %2 au lieu de %3").arg(vu).arg(style).arg(a.style));
    // Catches a script that answers, say, vbYes to an OK box, which a real user could not do.
    if (!reponsePossible(style, a.reponse))
        echec(
            QStringLiteral("%1: la réponse %2 n'est pas un de ses boutons").arg(vu).arg(a.reponse));
    // Must come before `avant` runs: that callback may show another box, and back() would then be
    // a different entry.
    journal_.back().reponse = QString::number(a.reponse);
    if (a.avant)
        a.avant();
    return a.reponse;
}

QString Script::repondreSaisie(const QString &invite, const QString &titre) {
    journal_.push_back({Affichage::Genre::Saisie, titre, invite, 0, {}});
    const QString vu = QStringLiteral("saisie \"%1\" (\"%2\")").arg(titre, lignes(invite));
    if (attentes_.empty())
        echec(QStringLiteral("%1 non prévue").arg(vu));
    Attente a = std::move(attentes_.front());
    attentes_.pop_front();
    if (a.genre != Affichage::Genre::Saisie || a.titre != titre)
        echec(QStringLiteral("%1 au lieu de \"%2\"").arg(vu, a.titre));
    // An empty answer, which stands for Cancel, leaves the entry as it was.
    journal_.back().reponse = a.texte;
    return a.texte;
}

void Script::noterBip() {
    journal_.push_back({Affichage::Genre::Bip, {}, {}, 0, {}});
}

// Takes the front expectation and checks its kind and title. The caller writes its journal entry
// first, and `vu` is its description of what was shown, used to start the failure message.
Script::Attente Script::attendue(Affichage::Genre genre, const QString &titre, const QString &vu) {
    if (attentes_.empty())
        echec(QStringLiteral("%1 non prévue").arg(vu));
    Attente a = std::move(attentes_.front());
    attentes_.pop_front();
    if (a.genre != genre || a.titre != titre)
        echec(QStringLiteral("%1 au lieu de %2 \"%3\"")
                  .arg(vu, dialogues::nomGenre(a.genre), a.titre));
    return a;
}

std::vector<int> Script::repondreChoix(const QString &titre,
                                       const std::vector<QStringList> &listes) {
    QStringList texte;
    for (const QStringList &l : listes)
        texte << l.join(QLatin1Char('\r'));
    journal_.push_back({Affichage::Genre::Choix, titre, texte.join(QLatin1Char('\n')), 0, {}});
    const QString vu = QStringLiteral("choix \"%1\"").arg(titre);
    const Attente a = attendue(Affichage::Genre::Choix, titre, vu);
    // Cancelled: the journal entry keeps its empty `reponse`, and the empty vector tells the
    // caller.
    if (a.choix.isEmpty())
        return {};
    if (a.choix.size() != static_cast<qsizetype>(listes.size()))
        echec(QStringLiteral("%1: %2 listes, %3 réponses")
                  .arg(vu)
                  .arg(listes.size())
                  .arg(a.choix.size()));
    std::vector<int> r;
    for (std::size_t i = 0; i < listes.size(); ++i) {
        // The match is exact and case-sensitive, and the first of several equal entries is picked.
        const int index = static_cast<int>(listes[i].indexOf(a.choix[static_cast<qsizetype>(i)]));
        if (index < 0)
            echec(QStringLiteral("%1: \"%2\" n'est pas dans la liste (%3)")
                      .arg(vu, a.choix[static_cast<qsizetype>(i)],
                           listes[i].join(QStringLiteral(", "))));
        r.push_back(index);
    }
    journal_.back().reponse = a.choix.join(QLatin1Char('\r'));
    return r;
}

void Script::ouvrirProgression(const QString &titre, std::function<void()> presser) {
    journal_.push_back({Affichage::Genre::Progression, titre, {}, 0, {}});
    // An index rather than a pointer, because the journal can grow and move its entries while the
    // progress box is open.
    progression_ = static_cast<int>(journal_.size()) - 1;
    // Cleared before the check, so that if attendue() throws, the cancel point of an earlier box
    // does not apply to this one.
    annulerA_ = -1;
    presserProgression_ = std::move(presser);
    const Attente a = attendue(Affichage::Genre::Progression, titre,
                               QStringLiteral("progression \"%1\"").arg(titre));
    annulerA_ = a.annulerA;
}

bool Script::avancerProgression(int pourcent) {
    if (progression_ < 0)
        return false;
    Affichage &p = journal_[static_cast<std::size_t>(progression_)];
    if (!p.texte.isEmpty())
        p.texte += QLatin1Char(' ');
    p.texte += QString::number(pourcent);
    // An unknown length (-1) is below any cancel point, so it does not trigger one. With a cancel
    // point of 50, the values 20, 60, 80 answer false, true, false, and the journal reads "20 60
    // 80".
    if (annulerA_ < 0 || pourcent < annulerA_ || !p.reponse.isEmpty())
        return false;
    p.reponse = QStringLiteral("ANNULER");
    return true;
}

void Script::fermerProgression() {
    progression_ = -1;
    annulerA_ = -1;
    presserProgression_ = {};
}

bool Script::presserAnnuler() {
    if (progression_ < 0 || !presserProgression_)
        return false;
    Affichage &p = journal_[static_cast<std::size_t>(progression_)];
    if (!p.reponse.isEmpty())
        return false;
    // Marked before the callback runs, so an avancerProgression() called from inside it does not
    // report the cancel a second time.
    p.reponse = QStringLiteral("ANNULER");
    // A copy, because the callback may close the box, and fermerProgression() empties the member
    // while it would still be running.
    const auto presser = presserProgression_;
    presser();
    return true;
}

std::vector<Affichage> Script::boites() const {
    std::vector<Affichage> r;
    for (const Affichage &a : journal_)
        if (a.genre == Affichage::Genre::Boite)
            r.push_back(a);
    return r;
}

int Script::bips() const {
    int n = 0;
    for (const Affichage &a : journal_)
        n += a.genre == Affichage::Genre::Bip;
    return n;
}

QStringList Script::titres() const {
    QStringList r;
    // Leaves out just the beeps, so input boxes, lists and progress boxes are included, whereas
    // boites() keeps message boxes alone.
    for (const Affichage &a : journal_)
        if (a.genre != Affichage::Genre::Bip)
            r << a.titre;
    return r;
}

QStringList Script::problemes() const {
    // Works on a copy: expectations still queued are reported at each call but not stored. Asked
    // too early, it lists boxes that may yet be shown.
    QStringList r = problemes_;
    for (const Attente &a : attentes_)
        r << QStringLiteral("%1 \"%2\" attendue mais jamais montrée")
                 .arg(dialogues::nomGenre(a.genre), a.titre);
    return r;
}

void Script::reinitialiser() {
    attentes_.clear();
    journal_.clear();
    problemes_.clear();
    progression_ = -1;
    annulerA_ = -1;
    // Clears a hourglass left on by the work before, so the next test starts with the arrow.
    pointeurNormal();
}

} // namespace dialogues
} // namespace album
