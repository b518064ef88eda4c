// Bodies being written; every procedure fails until then.
#include "start/classeurs.h"
#include "start/configfich.h"
#include "start/decouverte.h"
#include "start/mariage_fichiers.h"
#include "start/marqueur.h"
#include "start/service.h"

#include "platform/erreurs.h"

namespace album::start {
namespace {
// Defines these functions so that each call ends in an Erreur. They all go through pasencore,
// which throws type Autre with the text "start": no argument is read, no file or setting is
// touched and no result comes back. [[noreturn]] is what lets the functions with a return type do
// without a return statement. A caller has to be ready for the exception at each of these calls.
[[noreturn]] void pasencore() { throw Erreur(TypeErreur::Autre, QStringLiteral("start")); }
} // namespace
bool nomalbumvalide(const QString&) { pasencore(); }
QString cheminfichapp(const QString&) { pasencore(); }
QString cheminfichappracine(QChar) { pasencore(); }
Marqueur marqueurcourant() { pasencore(); }
QString textefichapp(const Marqueur&, const QString&) { pasencore(); }
void ecrirenouveaufichapp(const QString&, const Marqueur&) { pasencore(); }
void verifsymboledecimal() { pasencore(); }
void lectfichapp() { pasencore(); }
void majfichapp() { pasencore(); }
// The function handed over is neither called nor kept, so calibration() below throws whether or
// not one was supplied.
void fournircalibration(std::function<Calibration()>) { pasencore(); }
Calibration calibration() { pasencore(); }
ValeursIniSaisie valeursinisaisie() { pasencore(); }
ValeursIniAlbum valeursinialbum() { pasencore(); }
QString texteinisaisie(const ValeursIniSaisie&) { pasencore(); }
QString texteinialbum(const ValeursIniAlbum&) { pasencore(); }
void ecrireinisaisie(const ValeursIniSaisie&) { pasencore(); }
void ecrireinialbum(const ValeursIniAlbum&) { pasencore(); }
int gammadeligne(const QString&) { pasencore(); }
void lectgamma() { pasencore(); }
void lectini() { pasencore(); }
void creatini() { pasencore(); }
void creatinialb() { pasencore(); }
void initconfig() { pasencore(); }
CorrectionsLues lectinialb() { pasencore(); }
QStringList fichiersalbums() { pasencore(); }
QStringList albumsconnus() { pasencore(); }
void copieconfig() { pasencore(); }
void fichservice(int) { pasencore(); }
void fichservice(const QString&) { pasencore(); }
void killfichstruct() { pasencore(); }
void supfichstruct() { pasencore(); }
void initstruct() { pasencore(); }
void testcdalbum() { pasencore(); }
void testdisque() { pasencore(); }
void rechalbum() { pasencore(); }
void rechdisque() { pasencore(); }
void rechfichapp() { pasencore(); }
void killfichapp() { pasencore(); }
void deplacerfichappracine() { pasencore(); }
// The throw comes before any change, so the caller's code keeps its value.
void filtrecar(int&) { pasencore(); }
QString filtretexte(const QString&) { pasencore(); }
QValidator::State FiltreCar::validate(QString&, int&) const { pasencore(); }
void FiltreCar::fixup(QString&) const { pasencore(); }
void installerfiltrecar(QLineEdit*) { pasencore(); }
void creatrepclass(const QString&) { pasencore(); }
namespace mariage {
// These share their names with functions of the enclosing namespace but are separate: an
// unqualified call inside mariage finds these first, and code outside must write mariage:: to
// reach them.
void lectfichapp() { pasencore(); }
void majfichapp() { pasencore(); }
void lectini() { pasencore(); }
void creatini() { pasencore(); }
void creatinialb() { pasencore(); }
CorrectionsLues lectinialb() { pasencore(); }
} // namespace mariage
} // namespace album::start
