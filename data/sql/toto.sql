-- Template of the photo album database (brivalon): copied as <album>.mdb at album creation.
-- SQLite dialect as the dao layer declares columns: TEXT(n) keeps its size readable as
-- Field.Size, COLLATE NOCASE is the Jet comparison the layer registers, Booleans are 0/1.
-- @AUTHENTICITE@ is replaced by the authenticity value at build time.

CREATE TABLE photos (
    compteur INTEGER PRIMARY KEY AUTOINCREMENT,
    repertoire TEXT(8) COLLATE NOCASE,
    fichier TEXT(50) COLLATE NOCASE UNIQUE,
    annee SMALLINT,
    lieu TEXT(50) COLLATE NOCASE,
    evenement TEXT(50) COLLATE NOCASE,
    personnages TEXT(255) COLLATE NOCASE,
    pixels TEXT(20) COLLATE NOCASE,
    memoire INTEGER,
    color BOOLEAN NOT NULL DEFAULT 0,
    type TEXT(10) COLLATE NOCASE,
    typephoto SMALLINT,
    cdromid REAL,
    texte BOOLEAN NOT NULL DEFAULT 0,
    audio BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE personnages (
    compteur INTEGER PRIMARY KEY AUTOINCREMENT,
    personnage TEXT(50) COLLATE NOCASE,
    nom TEXT(50) COLLATE NOCASE,
    prenom TEXT(50) COLLATE NOCASE,
    naissance SMALLINT,
    deces SMALLINT,
    parents TEXT(255) COLLATE NOCASE,
    conjoints TEXT(255) COLLATE NOCASE,
    enfants TEXT(255) COLLATE NOCASE,
    fratrie TEXT(255) COLLATE NOCASE,
    photo TEXT(50) COLLATE NOCASE,
    voix TEXT(50) COLLATE NOCASE
);

-- Colours as VB writes them (&H00BBGGRR): pale backgrounds, dark selections.
CREATE TABLE couleurs (
    typephoto SMALLINT PRIMARY KEY,
    couleurback INTEGER,
    couleursel INTEGER
);
INSERT INTO couleurs VALUES (1, 12648447, 8388608);  -- photo: pale yellow, navy
INSERT INTO couleurs VALUES (2, 12648384, 32768);    -- vidéo: pale green, green
INSERT INTO couleurs VALUES (3, 16777152, 8421376);  -- cinema: pale cyan, teal

-- The last row's width is the authenticity value checked against the marker's last line.
CREATE TABLE dimensions (
    feuille TEXT(20) COLLATE NOCASE,
    ecran TEXT(10) COLLATE NOCASE,
    controle TEXT(30) COLLATE NOCASE,
    numindex SMALLINT,
    width INTEGER
);
INSERT INTO dimensions VALUES ('ALBUM', '', 'signature', 0, @AUTHENTICITE@);
