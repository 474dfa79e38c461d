#!/usr/bin/python3
"""Writes codons.txt and enzymes.txt from the NCBI genetic codes and the REBASE
enzyme data that Debian's python3-biopython carries.

Run once by hand when the sources are to be refreshed; the build reads only the
text files this writes (and motifs.txt, which is kept by hand), never biopython.
"""
import os
import sys

from Bio import Restriction
from Bio.Data import CodonTable

HERE = os.path.dirname(os.path.abspath(__file__))

# Table names must fit the 25 characters that the codon-table editor allows.
TABLE_NAMES = {
    1: "Standard",
    2: "Vertebrate Mitochondrial",
    3: "Yeast Mitochondrial",
    4: "Mold/Protozoan/Mycoplasma",
    5: "Invertebrate Mito",
    6: "Ciliate Nuclear",
    9: "Echinoderm/Flatworm Mito",
    10: "Euplotid Nuclear",
    11: "Bacteria/Archaea/Plastid",
    12: "Alternative Yeast Nuclear",
    13: "Ascidian Mitochondrial",
    14: "Alt. Flatworm Mito",
    15: "Blepharisma Macronuclear",
    16: "Chlorophycean Mito",
    21: "Trematode Mitochondrial",
    22: "Scenedesmus Mito",
    23: "Thraustochytrium Mito",
    24: "Pterobranchia Mito",
    25: "SR1/Gracilibacteria",
    26: "Pachysolen Nuclear",
    27: "Karyorelict Nuclear",
    28: "Condylostoma Nuclear",
    29: "Mesodinium Nuclear",
    30: "Peritrich Nuclear",
    31: "Blastocrithidia Nuclear",
    32: "Balanophoraceae Plastid",
    33: "Cephalodiscidae Mito",
}

SLOTS = "ACDEFGHIKLMNPQRSTVWY-"
BASE_ORDER = "TCAG"
MAX_CODONS = 8
MAX_NAME = 25

# Enzymes that 20 minutes at 65 degrees C inactivate, as the program tells of
# every flagged enzyme (those that need 80 degrees C, such as HindIII, NcoI and
# SpeI, are left out); the REBASE data carries no such fact, so the list is kept
# by hand and errs on the side of leaving the flag off.
HEAT_INACTIVATED = {
    "ApaI", "EcoRI", "NdeI", "NotI", "SacI", "SalI", "SmaI", "XbaI", "XhoI",
}

# Preselected for analysis: the enzymes of the usual cloning sites.
SELECTED = {
    "ApaI", "BamHI", "BglII", "ClaI", "EcoRI", "EcoRV", "HindIII", "KpnI",
    "NcoI", "NdeI", "NheI", "NotI", "PstI", "SacI", "SalI", "SmaI", "SpeI",
    "SphI", "XbaI", "XhoI",
}

IUPAC = set("ACGTBDHIKMNRSVYW")
MAX_SITE = 20


def all_codons():
    return [a + b + c for a in BASE_ORDER for b in BASE_ORDER for c in BASE_ORDER]


def codon_slots(table):
    slots = {letter: [] for letter in SLOTS}
    for codon in all_codons():
        if codon in table.forward_table:
            slots[table.forward_table[codon]].append(codon)
        if codon in table.stop_codons:
            slots["-"].append(codon)
    return slots


def write_codons(path):
    lines = [
        "# Codon tables, the source of data/CODON.TBL (written by make-sources.py",
        "# from the NCBI genetic codes).",
        "#",
        "# A block starts with 'table <name>' (at most 25 characters) and holds one",
        "# line per amino acid: its one-letter name ('-' for stop) and its codons,",
        "# at most eight, in the order they are to be listed. Lines starting with",
        "# '#' are comments.",
    ]
    for table_id, name in sorted(TABLE_NAMES.items()):
        table = CodonTable.unambiguous_dna_by_id[table_id]
        assert len(name) <= MAX_NAME, name
        lines += ["", f"table {name}", f"# NCBI translation table {table_id}: "
                  + ", ".join(n for n in table.names if n)]
        for letter, codons in codon_slots(table).items():
            assert len(codons) <= MAX_CODONS, (name, letter)
            lines.append(" ".join([letter] + codons).rstrip())
    with open(path, "w", encoding="ascii") as out:
        out.write("\n".join(lines) + "\n")


def cuts_within_site(enzyme):
    if not enzyme.is_defined() or enzyme.scd5 is not None or enzyme.fst5 is None:
        return False
    if not 0 <= enzyme.fst5 <= enzyme.size or enzyme.fst3 != -enzyme.fst5:
        return False
    return set(enzyme.site) <= IUPAC and enzyme.size < MAX_SITE


def write_enzymes(path):
    lines = [
        "# Restriction enzymes, the source of data/ENZYME.TBL (written by",
        "# make-sources.py from the REBASE data of commercially available type II",
        "# enzymes that cut within or at the ends of their site).",
        "#",
        "# One enzyme a line: name, site in IUPAC letters with '^' at the cut of the",
        "# top strand, heat-inactivation flag (1 or 0), selected-for-analysis flag",
        "# (1 or 0), then an optional description. Lines starting with '#' are",
        "# comments.",
        "",
    ]
    enzymes = sorted((e for e in Restriction.CommOnly if cuts_within_site(e)), key=str)
    for enzyme in enzymes:
        name = str(enzyme)
        site = enzyme.site[:enzyme.fst5] + "^" + enzyme.site[enzyme.fst5:]
        heat = 1 if name in HEAT_INACTIVATED else 0
        selected = 1 if name in SELECTED else 0
        lines.append(f"{name:<12}{site:<14}{heat}  {selected}")
    missing = (HEAT_INACTIVATED | SELECTED) - {str(e) for e in enzymes}
    assert not missing, missing
    with open(path, "w", encoding="ascii") as out:
        out.write("\n".join(lines) + "\n")


def main():
    write_codons(os.path.join(HERE, "codons.txt"))
    write_enzymes(os.path.join(HERE, "enzymes.txt"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
