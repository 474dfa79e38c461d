#pragma once

#include "primer/AnalysisConditions.h"

#include <string>

// The one ion figure that the chosen model's Tm reads in place of the ions one by one, and how
// the Preferences name it, so that the window shows what the figures use.
class IonEquivalent {
public:
    struct Shown {
        std::string label;
        double millimolar;
    };

    // The classic model's total Na+ equivalent: monovalent + 4 x sqrt(1000 x Mg2+), in mM.
    static double ClassicMillimolar(double monovalentMillimolar, double magnesiumMillimolar);
    // dNTPs bind Mg2+ one to one; never below 0.
    static double FreeMagnesiumMolar(const AnalysisConditions& conditions);
    // von Ahsen et al. (2001): monovalent + 120 x sqrt(free Mg2+), in mM.
    static double VonAhsenMillimolar(const AnalysisConditions& conditions);
    // SantaLucia (1998): the salt entropy each pair after the first adds, cal/(K mol), at the von
    // Ahsen equivalent; none without ions.
    static double PairSaltEntropy(const AnalysisConditions& conditions);
    // Classic: the total Na+ equivalent; unified with the SantaLucia 1998 or Owczarzy 2004
    // correction: the von Ahsen equivalent; Owczarzy 2008 reads the monovalent ions and the
    // free Mg2+ apart, so the free Mg2+ is shown.
    static Shown Of(const AnalysisConditions& conditions);
};
