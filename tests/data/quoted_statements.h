#pragma once

// Every INSERT INTO and SELECT ... INTO text that the program writes, as the program
// words it, completed with values where only its beginning is fixed. Groups are separated by
// blank lines and each runs on a fresh data file; a line starting with "+" prepares what
// the group's statements read (a working table as the program makes it, a row).
// <columns> stands for all columns of the INSERT's table, <values> for one value of each
// column named (of all columns when none are named), suited to the column's type.

inline constexpr const char *kQuotedStatements = R"(
+ INSERT INTO F_Organ (ICO, Nazev, Archiv) VALUES ('12345678', 'Alfa', False)
SELECT * INTO F_Organ_old FROM F_Organ
INSERT INTO F_Organ(ICO, Nazev, Sleva, Archiv) SELECT ICO, Nazev, 0, False FROM F_Organ_old

Insert into f_majitel1 (ico) values ('')

Insert into s_kontinter (stanice,aplkod,inter) values ('PC1', 'VF', 5)

+ INSERT INTO F_VyfA (Inter, Rok, Faktura) VALUES (1, 2024, '1')
+ INSERT INTO F_VyfAVzor (Inter, Rok, Faktura, Vzor) VALUES (2, 2024, '2', 'v')
Select inter into TmpKopieVFPC1 from F_VyfA
Insert into TmpKopieVFPC1 select inter from F_VyfAVzor

Select * Into tmpF_Kurzy From F_Kurzy
Insert into tmpF_Kurzy (<columns>) values (<values>)

Insert into f_kurzy ( Datum, DatumDo, Zeme, Mena, Mnozstvi, Kod, Kurz ) values ( #3/1/2024#, #3/31/2024#, 'EMU', 'euro', 1, 'EUR', 25.125 )

Insert into s_kont (stanice,login,dprihlas,aplkod,aplikace) values ('PC1','admin',#3/1/2024#, '', '')

Create table tmp_PC1 (Stanice char(30))
Insert into tmp_PC1 (Stanice) values ('PC1')

Insert into s_farady (nazevrady, cislo, skupina) values ('Základní', 0, 'Vydané faktury')

+ INSERT INTO F_Organ (ICO, Nazev) VALUES ('1', 'Alfa')
+ SELECT * INTO Archiv_Organ FROM F_Organ WHERE ICO = ''
Insert into Archiv_Organ values (<values>)

+ INSERT INTO S_CisB (Ciselnik, Tridit, Hodnota, Ext1, Ext2, Ext3, Popis) VALUES ('mj', 0, 'ks', '', '', '', '')
+ INSERT INTO S_CisB2 (Ciselnik, Tridit, Hodnota, Ext1, Ext2, Ext3, Popis) VALUES ('skupina', 0, 'A', '', '', '', '')
+ CREATE TABLE tmp_cisPC1 (Ciselnik VarChar(25) NOT NULL, Tridit Byte NOT NULL, Hodnota VarChar(100), Ext1 VarChar(20), Ext2 VarChar(20), Ext3 VarChar(20), Popis VarChar(50), PH VarChar(50))
Insert into tmp_cisPC1 select ciselnik, tridit, hodnota, ext1, ext2, ext3, popis, hodnota as ph from s_cisb
Insert into tmp_cisPC1 select ciselnik, tridit, hodnota, ext1, ext2, ext3, popis, hodnota as ph from s_cisb2
Insert into tmp_cisPC1 (ciselnik,tridit,hodnota,ext1,ext2,ext3,popis) values ('mj', 1, 'kg', '', '', '', '')
Insert into tmp_cisPC1 (Ciselnik, Tridit, Hodnota, Ext1, Ext2, Ext3, Popis) values ( 'druhyuctovani', 0, 'D', 'T', '311', '604', 'Název' )
Delete * from s_cisb
Insert into s_cisb select ciselnik, tridit, hodnota, ext1, ext2, ext3, popis from tmp_cisPC1 where ciselnik<>'katalog' and ciselnik<>'skupina'
Delete * from s_cisb2
Insert into s_cisb2 select ciselnik, tridit, hodnota, ext1, ext2, ext3, popis from tmp_cisPC1 where ciselnik='katalog' or ciselnik='skupina'
Insert into s_cisb3 (ciselnik, tridit, hodnota, ext1, ext2, ext3, popis) values ('skupina', 0, 'A', '', '', '', '')

Insert into f_organ (ico,dic,nazev,jmeno,ulice,mesto,psc,stat,telefon,fax,email,sleva,preducet,ucet,kodb,mobil,sdani,banka,dph,druh,skupina,www,jazyk,pozn,iban,bic,archiv,icdph,mena,splatnost,zjmeno,zulice,zmesto,zpsc,zstat,ucnakup,ucprodej, eu, ucnakupsluzeb, ucprodejsluzeb, ucetnafakturu, registrace ) values ( <values> )
Insert into F_OrganUcty (Ico, Radek, Popis, PredUcet, Ucet,KodB, Banka, Mena, Iban, Bic, Registrace) values (<values>)
Insert into S_Aktualizace (Inter, Login, Datum, Cas, Popis) values (0, 'admin', #3/1/2024#, '10:15:00', 'ORG(A) změna' )
Insert into F_OrganKontakty (Ico, Radek, Jmeno, Mobil, Telefon, Fax, Email, Pozn) values ('A', 1, 'Novák', '', '', '', '', '')

Insert into f_vyfkopie (inter, obdobi, typ, pocet, den, typdne, poradi, mesic, datum) values (1, 2, 1, 1, 15, 0, 0, 0, #4/15/2024#)
+ INSERT INTO F_VyfA (Inter, Rok, Faktura) VALUES (1, 2024, '1')
Insert into f_vyfkopie (Inter,Obdobi,Typ,Pocet,Den,TypDne,Poradi,Mesic,Datum) select 2,Obdobi,Typ,Pocet,Den,TypDne,Poradi,Mesic,Datum from f_vyfkopie where inter=1

Insert into f_vyfa (<columns>) values (<values>)
Insert into f_vyfaVzor (<columns>) values (<values>)
insert into f_vyfb (Inter, Radek, Ident, Pozn, Mnozstvi, MJ, KcMJ, KcSleva, ProcDane, KcDan, Kc, KcMJDan, Typ, PDP, ProcSleva, NakupniCena) values (<values>)
insert into f_vyfbVzor (Inter, Radek, Ident, Pozn, Mnozstvi, MJ, KcMJ, KcSleva, ProcDane, KcDan, Kc, KcMJDan, Typ, PDP, ProcSleva, NakupniCena) values (<values>)
Insert into S_Aktualizace (Inter, Login, Datum, Cas, Popis) values (1, 'admin', #3/1/2024#, '10:15:00', 'VYF(1) vystavení dokladu' )
select * into Tmp_RBPC1 from F_VyfB Where Inter=1

+ INSERT INTO F_VyfA (Inter, Rok, Faktura) VALUES (7, 2024, '7')
+ INSERT INTO F_VyfB (Inter, Radek, Ident) VALUES (7, 1, 'X')
select * into tmpF_VyfA from f_vyfa where inter=7
select * into tmpF_VyfB from f_vyfb where inter=7
Delete * from f_vyfb
Delete * from f_vyfa
insert into f_vyfa select * from tmpF_VyfA
insert into f_vyfb select * from tmpF_VyfB

+ INSERT INTO F_VyfA (Inter, Rok, Faktura) VALUES (3, 2024, '3')
Insert into F_VyfPlatby (inter, radek, platba, datum, pozn) values (3, 1, 121.5, #3/1/2024#, 'hotově')
select * into tmp_platbyPC1 from f_vyfplatby where inter=3
Insert into tmp_platbyPC1 (inter, radek, platba, datum, pozn) values (3, 2, 10, #3/2/2024#, '')
Delete from F_VyfPlatby where inter=3
Insert into F_VyfPlatby select * from tmp_platbyPC1
Insert into F_PrijDoklad (Inter, Datum, Doklad, Ucel, Mena, Kc, KcDan, InterFa, Faktura, ICO, DIC, Nazev, Jmeno, Ulice, Mesto, PSC, Registrace, Dph, Storno, IcDph, Smer) values (<values>)

select * into tmp_SkupinyRadPC1 from S_SkupinyRad
select * into tmp_RadyVyfPC1 from S_FaRady
select * into tmp_RadyDofPC1 from S_PFaRady
select * into tmp_RadyObjPC1 from S_ObjRady
select * into tmp_RadyZakPC1 from S_ZakRady
Insert into tmp_SkupinyRadPC1 values (<values>)
Insert into tmp_RadyVyfPC1 values (<values>)
Delete * from S_SkupinyRad
Insert into S_SkupinyRad select * from tmp_SkupinyRadPC1
Insert into S_FaRady select * from tmp_RadyVyfPC1
Insert into S_PFaRady select * from tmp_RadyDofPC1
Insert into S_ObjRady select * from tmp_RadyObjPC1
Insert into S_ZakRady select * from tmp_RadyZakPC1

select * into tmp_objbPC1 from f_objb where inter=0
Insert into tmp_objbPC1 (Inter, Radek, Ident, Pozn, Mnozstvi, MJ, KcMJ, KcSleva, ProcDane, KcDan, Kc, Typ, PDP, KcMJDan, ProcSleva) values (<values>)
Insert into S_Aktualizace (Inter, Login, Datum, Cas, Popis) values (15, 'admin', #3/1/2024#, '10:15:00', 'ZAK(15) částka 121.00 Kč' )
insert into s_vazby ( vyf, dof, obj, zak ) values ( 0, 0, 4, 15 )
select * into tmp_opPC1 from f_objb where inter=4

+ INSERT INTO M_Cenik (Ident, Nazev) VALUES ('A', 'stará')
+ CREATE TABLE tmp_1a2b3c4d( Ident VarChar(20), Nazev VarChar(100), MJ VarChar(10), Mnozstvi Float, CenaN Currency, CenaS Currency, CenaS2 Currency, CenaS3 Currency )
+ INSERT INTO tmp_1a2b3c4d VALUES ('A', 'nová', 'ks', 1, 1, 2, 3, 4)
+ INSERT INTO tmp_1a2b3c4d VALUES ('B', 'další', 'ks', 1, 1, 2, 3, 4)
Insert into M_Cenik select Ident, Nazev, MJ, CenaN, CenaS, CenaS2, CenaS3 from tmp_1a2b3c4d

insert into M_PohybB (inter, radek, ident, mnozstvi, mj, cena, faktura) values (1, 1, 'A', 2, 'ks', 10.5, '')
Insert into M_PohybA (inter, doklad, datum, pv, ico, faktura, cena, pozn) values (1, 1, #3/1/2024#, 'V', '', '', 21, 'Dovydání položek skladu')
insert into M_SkladA (Ident, StavMJ, PrijemMJ, VydejMJ, ZasobaMJ, StavKC, PrijemKC, VydejKC, ZasobaKC, CenaPr, Inventura, ZbyvaVydatMJ, Prijem, Vydej ) VALUES ('A', 3, 0, 0, 3, 31.5, 0, 0, 31.5, 10.5, #3/1/2024#, 0, null, null)
insert into M_SkladB (Ident, Radek, StavMJ, PrijemMJ, VydejMJ, ZasobaMJ, StavKC, PrijemKC, VydejKC, ZasobaKC, Cena ) VALUES ('A', 1, 3, 0, 0, 3, 31.5, 0, 0, 31.5, 10.5)
Insert into M_Inventura (Ident, ZasobaMJ, InvRozdilMJ, ZasobaKC, InvRozdilKc, Cena, Datum) values ('A', 3, 3, 31.5, 31.5, 10.5, #3/1/2024#)
Insert into M_PohybA (inter, doklad, datum, pv, ico, faktura, cena, pozn) values (2, 1, #3/1/2024#, 'I', '', '', 31.5, 'Inventura' )
Insert into M_PohybB (inter, radek, ident, mnozstvi, mj, cena, faktura) values (2, 1, 'A', 3, '', 10.5, '' )

Insert into F_PrijDoklad (Inter, Datum, Doklad, Ucel, Mena, Kc, KcDan, InterFa, Faktura, ICO, DIC, Nazev, Jmeno, Ulice, Mesto, PSC, Registrace, Dph, Storno, IcDph, Smer) values (<values>)
Insert into S_Aktualizace (Inter, Login, Datum, Cas, Popis) values (1, 'admin', #3/1/2024#, '10:15:00', 'PRI(1)' )
insert into f_vypisb (inter,radek,protiucet,doklad,castka,koductovani,vs,ks,ss,valuta,dudaje,kodzmeny,druhdat,dsplatnosti) values (<values>)
select * into tmp_prikazbPC1 from f_prikazb where inter=0
Insert into tmp_prikazbPC1 values (<values>)
insert into f_prikazb select * from tmp_prikazbPC1

+ INSERT INTO F_VyfA (Inter, Rok, Faktura, Smer, ICO, Nazev, Mena, Kc, ZalohaKc, Zaplaceno) VALUES (1, 2024, '1', 'V', 'A', 'Alfa', 'Kč', 100, 0, 30.25)
+ INSERT INTO F_VyfA (Inter, Rok, Faktura, Smer, ICO, Nazev, Mena, Kc, ZalohaKc, Zaplaceno) VALUES (2, 2024, '2', 'P', 'A', 'Alfa', 'Kč', 50, 0, 0)
select ico, nazev, mena, sum(kc-zalohakc-zaplaceno) as kcp, 0 as kcz into tmp_PohlZavPC1 from f_vyfa where smer='V' and kc-zalohakc-zaplaceno<>0 group by ico, nazev, mena
insert into tmp_pohlzavPC1 select ico, nazev, mena, 0 as kcp,  sum(kc-zalohakc-zaplaceno) as kcz from f_vyfa where smer='P' and kc-zalohakc-zaplaceno<>0 group by ico, nazev, mena
Delete * from f_pohlzav
Insert into f_pohlzav (ico, nazev, mena, kcp, kcz) select ico, nazev, mena, sum(kcp), sum(kcz) from tmp_PohlZavPC1 group by ico, nazev, mena

Insert Into S_Stitky values (<values>)
Insert into S_Stitky (<columns>) values (<values>)

select * into tmp_dcPC1 from f_definicecest
delete * from tmp_dcPC1
Insert into tmp_dcPC1 (Ucel, Typ, Start, Cil, Smer, Ujeto, Pozn) values ('Servis', 'S', 'Brno', 'Praha', 'tam', 200, '')
insert into f_definicecest select * from tmp_dcPC1
Insert into f_vozidla (Inter, Vozidlo, Ridic, Spz, Palivo, Spotreba, PocStavKm) values (1, 'Octavia', 'Novák', '1B2 3456', 'N', 6.5, 12000)

+ CREATE TABLE Prehled ( Zakazka VarChar(40), Objednavka VarChar(40), Dof VarChar(40), Vyf VarChar(255), ZakKc Currency, ZakCizi Currency, ZakMena VarChar(3), ObjKc Currency, ObjCizi Currency, ObjMena VarChar(3), ObjKurz Single, RozdilKc Currency, RozdilCizi Currency, Prijeti Date, Termin Date, ObjZak VarChar(40), DofKc Currency, DofCizi Currency, DofMena VarChar(3), DofZaplacena Bit, VyfKc Currency, VyfCizi Currency, VyfMena VarChar(40), VyfZaplacena Bit, FRozdilKc Currency, FRozdilCizi Currency, Dodavatel VarChar(40), Odberatel VarChar(40), Nakladka VarChar(40), Vykladka VarChar(40), PruvodniText VarChar(40), Pozn VarChar(40), ZakInter Integer, ObjInter Integer, DofInter Integer, VyfInter Integer, DofDruh Char(1), VyfDruh Char(1), DofVS VarChar(10), PoznZ VarChar(40), SumObj Currency, SumObjCizi Currency, SumVyf Currency, SumDof Currency, vf_EUR Currency )
Insert into Prehled (zakazka, objednavka, dof, vyf, zakkc, zakcizi, zakmena, objkc, objcizi, objmena, objkurz, rozdilkc, rozdilcizi, prijeti, termin, objzak, dofkc, dofcizi, dofmena, dofzaplacena, vyfkc, vyfcizi, vyfmena, vyfzaplacena, frozdilkc, frozdilcizi, dodavatel, odberatel, nakladka, vykladka, pruvodnitext, pozn, zakinter, objinter, dofinter, vyfinter, dofdruh, vyfdruh, dofvs, poznz, SumObj, SumObjCizi, SumVyf, SumDof) values ('Z/1', '', '', '', 100, 100, 'Kč', 0, 0, '', 0, 0, 0, #3/1/2024#, #3/5/2024#, '', 0, 0, '', 0, 0, 0, '', 0, 0, 0, '', 'Alfa', '', '', '', '', 1, 0, 0, 0, '', '', '', '', 0, 0, 0, 0)
SELECT DISTINCT zakinter, zakmena, zakkc, zakcizi into zsuma from Prehled
SELECT DISTINCT objinter, objmena, objkc, objcizi into osuma from Prehled
SELECT DISTINCT dofinter, dofmena, dofkc, dofcizi into dsuma from Prehled
SELECT DISTINCT vyfinter, vyfmena, vyfkc, vyfcizi, vf_EUR into vsuma from Prehled
)";
