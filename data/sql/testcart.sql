-- Template of the postcard album database (brisomel): photos and dimensions only.
-- Same conventions as toto.sql.

CREATE TABLE photos (
    compteur INTEGER PRIMARY KEY AUTOINCREMENT,
    repertoire TEXT(8) COLLATE NOCASE,
    fichier TEXT(50) COLLATE NOCASE UNIQUE,
    annee SMALLINT,
    inconnu BOOLEAN NOT NULL DEFAULT 0,
    pays TEXT(50) COLLATE NOCASE,
    lieu TEXT(50) COLLATE NOCASE,
    detail TEXT(50) COLLATE NOCASE,
    pixels TEXT(20) COLLATE NOCASE,
    memoire INTEGER,
    color BOOLEAN NOT NULL DEFAULT 0,
    cdromid REAL,
    texte BOOLEAN NOT NULL DEFAULT 0,
    ordre SMALLINT,
    couleursel INTEGER
);

CREATE TABLE dimensions (
    feuille TEXT(20) COLLATE NOCASE,
    ecran TEXT(10) COLLATE NOCASE,
    controle TEXT(30) COLLATE NOCASE,
    numindex SMALLINT,
    width INTEGER
);
INSERT INTO dimensions VALUES ('ALBUM', '', 'signature', 0, @AUTHENTICITE@);
