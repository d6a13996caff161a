-- A fictional coffee roastery. The script also loads into PostgreSQL once "CURRENCY REAL" and "DATETIME"
-- are replaced by "numeric(19,4)" and "timestamp".
BEGIN;

CREATE TABLE "Odberatele" (
    "ID" INTEGER PRIMARY KEY, "Firma" VARCHAR(60), "Jmeno" VARCHAR(40), "Ulice" VARCHAR(40),
    "PSC" VARCHAR(6), "Obec" VARCHAR(40), "ICO" VARCHAR(10), "DIC" VARCHAR(14), "Email" VARCHAR(60));
INSERT INTO "Odberatele" VALUES
    (1, 'Kavárna U Žluté růže s.r.o.', 'Ing. Přemysl Dvořáček', 'náměstí Přemysla Otakara 7', '397 01', 'Písek', '87654326', 'CZ87654326', 'ucetni@zlutaruze.example'),
    (2, 'Hotel Černý čáp a.s.', 'Šárka Němečková', 'Lázeňská 1204', '379 01', 'Třeboň', '11223341', 'CZ11223341', 'faktury@cernycap.example'),
    (3, 'Cukrářství Věneček', 'Ľudmila Šťovíčková', 'Široká 61', '381 01', 'Český Krumlov', '22334459', NULL, 'info@venecek.example'),
    (4, 'Bistro Na Příkopě s.r.o.', NULL, 'Úzká 3', '390 01', 'Tábor', '33445567', 'CZ33445567', 'bistro@naprikope.example'),
    (5, 'Knihkupectví Ďáblík', 'Čeněk Hůlka', 'Růžová 15', '377 01', 'Jindřichův Hradec', '44556675', NULL, 'hulka@dablik.example'),
    (6, 'Penzion Šumavský dvůr', 'Břetislav Kůs', 'Kvilda 142', '384 93', 'Kvilda', '55667783', NULL, 'recepce@sumavskydvur.example'),
    (7, 'Pekařství Křupka s.r.o.', 'Zdeňka Křupková', 'Mlýnská 88', '386 01', 'Strakonice', '66778891', 'CZ66778891', 'obchod@krupka.example'),
    (8, 'Čajovna Tichá tůň', 'Vojtěch Řehoř', 'Věžní 9', '383 01', 'Prachatice', '77889908', NULL, 'caj@tichatun.example'),
    (9, 'Restaurace Pod Věží', NULL, 'Hradební 402/2', '586 01', 'Jihlava', '88990010', 'CZ88990010', 'provoz@podvezi.example'),
    (10, 'Účetní kancelář Má dáti s.r.o.', 'Mgr. Žofie Šťastná', 'Údolní 53', '602 00', 'Brno', '99001128', 'CZ99001128', 'kancelar@madati.example'),
    (11, 'Lahůdky Ořech', 'Štěpán Ořech', 'Dřevěná 6', '301 00', 'Plzeň', '10293841', NULL, 'stepan@orech.example'),
    (12, 'Divadelní klub Šepot z.s.', 'Anežka Veselá', 'Křižíkova 27', '186 00', 'Praha 8', '56473826', NULL, 'klub@sepot.example');

CREATE TABLE "Faktury" (
    "ID" INTEGER PRIMARY KEY, "Cislo" VARCHAR(12), "VarSym" VARCHAR(10), "KonstSym" VARCHAR(4),
    "RefOdberatel" INTEGER, "Objednavka" VARCHAR(20), "Datum" DATETIME, "DatZdPln" DATETIME,
    "DatSplat" DATETIME, "Forma" VARCHAR(20), "Ucet" VARCHAR(24), "IBAN" VARCHAR(34), "SText" VARCHAR(120),
    "KcZaokr" CURRENCY REAL, "KcCelkem" CURRENCY REAL);
INSERT INTO "Faktury" VALUES
    (1, 'FV-2025-0142', '20250142', '0308', 1, 'OBJ 25/318', '2025-11-14', '2025-11-13', '2025-11-28', 'převodem',
     '1234567899/9900', 'CZ2099000000001234567899', 'Fakturujeme Vám dodané zboží a služby:', 0, 0),
    (2, 'FV-2025-0143', '20250143', '0308', 2, '4500017', '2025-11-17', '2025-11-17', '2025-12-01', 'převodem',
     '1234567899/9900', 'CZ2099000000001234567899', 'Fakturujeme Vám pravidelnou dodávku kávy:', 0, 0);

CREATE TABLE "FakturyPol" (
    "ID" INTEGER PRIMARY KEY, "RefFaktura" INTEGER, "SText" VARCHAR(200), "Mnozstvi" DOUBLE PRECISION,
    "MJ" VARCHAR(4), "KcJedn" CURRENCY REAL, "ProcentoDPH" DOUBLE PRECISION, "Kc" CURRENCY REAL,
    "KcDPH" CURRENCY REAL);
INSERT INTO "FakturyPol" VALUES
    (1, 1, 'Espresso směs Jižní Čechy, zrnková', 24, 'kg', 548.00, 12, 13152.00, 1578.24),
    (2, 1, 'Etiopie Yirgacheffe, světlé pražení na filtr', 6, 'kg', 812.50, 12, 4875.00, 585.00),
    (3, 1, 'Kolumbie bez kofeinu, mletá, 250 g', 10, 'ks', 186.40, 12, 1864.00, 223.68),
    (4, 1, 'Šálek s podšálkem, porcelán, 180 ml', 36, 'ks', 129.00, 21, 4644.00, 975.24),
    (5, 1, 'Čisticí prášek na kávovary, 900 g', 2, 'ks', 374.90, 21, 749.80, 157.46),
    (6, 1, 'Pravidelný servis dvoupákového kávovaru: výměna těsnění a sprch, odvápnění bojleru, seřízení mlýnku', 3.5, 'hod', 850.00, 21, 2975.00, 624.75),
    (7, 1, 'Doprava', 52, 'km', 12.00, 21, 624.00, 131.04),
    (8, 2, 'Espresso směs Jižní Čechy, zrnková', 40, 'kg', 521.00, 12, 20840.00, 2500.80),
    (9, 2, 'Doprava', 26, 'km', 12.00, 21, 312.00, 65.52);
UPDATE "Faktury" SET
    "KcCelkem" = (SELECT ROUND(SUM("Kc" + "KcDPH"), 0) FROM "FakturyPol" WHERE "RefFaktura" = "Faktury"."ID"),
    "KcZaokr" = (SELECT ROUND(ROUND(SUM("Kc" + "KcDPH"), 0) - SUM("Kc" + "KcDPH"), 2)
                 FROM "FakturyPol" WHERE "RefFaktura" = "Faktury"."ID");

-- What Tisk/letter.odt prints.
CREATE VIEW "letter" AS
SELECT f."ID", f."Cislo", f."VarSym", f."DatSplat", f."Ucet", f."KcCelkem",
       o."Firma", o."Jmeno", o."Ulice", o."PSC", o."Obec"
FROM "Faktury" f JOIN "Odberatele" o ON o."ID" = f."RefOdberatel";

-- The general ledger is generated: each kind of posting happens on each of the days, for a varying amount.
CREATE TABLE "Ucty" ("Ucet" VARCHAR(6) PRIMARY KEY, "Nazev" VARCHAR(60));
INSERT INTO "Ucty" VALUES
    ('211000', 'Pokladna'), ('221000', 'Běžný účet'), ('311000', 'Odběratelé'), ('321000', 'Dodavatelé'),
    ('501000', 'Spotřeba materiálu'), ('518000', 'Ostatní služby'), ('601000', 'Tržby za vlastní výrobky'),
    ('602000', 'Tržby z prodeje služeb');

CREATE TEMPORARY TABLE "Predkontace" (
    "ID" INTEGER, "Rada" VARCHAR(2), "SText" VARCHAR(60), "MD" VARCHAR(6), "Dal" VARCHAR(6), "Halere" INTEGER);
INSERT INTO "Predkontace" VALUES
    (1, 'FV', 'Pražená káva, velkoobchod', '311000', '601000', 8420000),
    (2, 'FV', 'Servis kávovarů a školení baristů', '311000', '602000', 1265000),
    (3, 'PP', 'Tržba z podnikové prodejny', '211000', '601000', 2318000),
    (4, 'FP', 'Nákup zelené kávy', '501000', '321000', 4975000),
    (5, 'FP', 'Přeprava zásilek', '518000', '321000', 634000),
    (6, 'BV', 'Úhrada od odběratelů', '221000', '311000', 9410000),
    (7, 'BV', 'Úhrada dodavatelům', '321000', '221000', 5480000),
    (8, 'VP', 'Obaly, štítky a drobný materiál', '501000', '211000', 387000);

CREATE TEMPORARY TABLE "Dny" ("ID" INTEGER, "Datum" DATETIME);
INSERT INTO "Dny" VALUES
    (1, '2025-01-07'), (2, '2025-01-17'), (3, '2025-01-27'), (4, '2025-02-06'), (5, '2025-02-16'),
    (6, '2025-02-26'), (7, '2025-03-08'), (8, '2025-03-18'), (9, '2025-03-28'), (10, '2025-04-07'),
    (11, '2025-04-17'), (12, '2025-04-27'), (13, '2025-05-07'), (14, '2025-05-17'), (15, '2025-05-27'),
    (16, '2025-06-06'), (17, '2025-06-16'), (18, '2025-06-26'), (19, '2025-07-06'), (20, '2025-07-16'),
    (21, '2025-07-26'), (22, '2025-08-05'), (23, '2025-08-15'), (24, '2025-08-25'), (25, '2025-09-04'),
    (26, '2025-09-14'), (27, '2025-09-24'), (28, '2025-10-04'), (29, '2025-10-14'), (30, '2025-10-24'),
    (31, '2025-11-03'), (32, '2025-11-13'), (33, '2025-11-23'), (34, '2025-12-03'), (35, '2025-12-13'),
    (36, '2025-12-23');

CREATE TABLE "HlavniKniha" (
    "Ucet" VARCHAR(6), "Nazev" VARCHAR(60), "Datum" DATETIME, "Doklad" VARCHAR(10), "SText" VARCHAR(60),
    "Protiucet" VARCHAR(6), "KcMD" CURRENCY REAL, "KcDal" CURRENCY REAL);
INSERT INTO "HlavniKniha"
SELECT u."Ucet", u."Nazev", z."Datum", z."Doklad", z."SText",
       CASE WHEN u."Ucet" = z."MD" THEN z."Dal" ELSE z."MD" END,
       CASE WHEN u."Ucet" = z."MD" THEN z."Kc" ELSE 0 END,
       CASE WHEN u."Ucet" = z."Dal" THEN z."Kc" ELSE 0 END
FROM (SELECT d."Datum", p."Rada" || (250000 + d."ID" * 10 + p."ID") AS "Doklad", p."SText", p."MD", p."Dal",
             (p."Halere" / 1000 * (700 + (d."ID" * 379 + p."ID" * 113) % 601) + d."ID" * 7) / 100.0 AS "Kc"
      FROM "Dny" d CROSS JOIN "Predkontace" p) z
JOIN "Ucty" u ON u."Ucet" IN (z."MD", z."Dal");

CREATE TABLE "Trzby" (
    "ID" INTEGER PRIMARY KEY, "Ctvrtleti" VARCHAR(14), "Mesic" VARCHAR(10), "Zkratka" VARCHAR(4),
    "Kg" INTEGER, "Kc" CURRENCY REAL);
INSERT INTO "Trzby" VALUES
    (1, '1. čtvrtletí', 'leden', 'led', 452, 291400), (2, '1. čtvrtletí', 'únor', 'úno', 431, 278900),
    (3, '1. čtvrtletí', 'březen', 'bře', 498, 322700), (4, '2. čtvrtletí', 'duben', 'dub', 526, 344100),
    (5, '2. čtvrtletí', 'květen', 'kvě', 581, 379800), (6, '2. čtvrtletí', 'červen', 'čvn', 603, 396500),
    (7, '3. čtvrtletí', 'červenec', 'čvc', 647, 428300), (8, '3. čtvrtletí', 'srpen', 'srp', 662, 437600),
    (9, '3. čtvrtletí', 'září', 'zář', 559, 365200), (10, '4. čtvrtletí', 'říjen', 'říj', 544, 358900),
    (11, '4. čtvrtletí', 'listopad', 'lis', 618, 412400), (12, '4. čtvrtletí', 'prosinec', 'pro', 791, 546800);

COMMIT;
