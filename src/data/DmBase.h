/*
 * Forwards each call to one of two members: the MNY opening, closing, table info and base currency
 * go to the source, while the OVD opening, closing and exchange rates go to the dossier. The
 * destructor closes the source first, then the dossier, and swallows any exception the dossier's
 * closing throws.
 */
#pragma once
// The data module: the source and the dossier, owned for the program's whole life.
#include "data/BaseDossier.h"
#include "data/BaseSource.h"

namespace orvane {

class TdmBase {
public:
    TdmBase() = default; // both connections start closed
    ~TdmBase();
    // Copying is deleted because each instance closes its own two connections in its destructor.
    TdmBase(const TdmBase&) = delete;
    TdmBase& operator=(const TdmBase&) = delete;

    BaseSource& source() { return source_; }
    BaseDossier& dossier() { return dossier_; }

    void OuvreBaseMNY(const std::filesystem::path& sNomFicMny) { source_.OuvreBaseMNY(sNomFicMny); }
    void FermeBaseMNY() { source_.FermeBaseMNY(); }
    std::string InfoTable(std::string_view sParam) { return source_.InfoTable(sParam); }
    std::string DeviseDeBase() { return source_.DeviseDeBase(); }
    void OuvreBaseOVD(const std::filesystem::path& sNomFicOVD) { dossier_.OuvreBaseOVD(sNomFicOVD); }
    void FermeBaseOVD() { dossier_.FermeBaseOVD(); }
    double TauxChange(std::string_view sDevise, std::string_view sDeviseRef, const Date& aujourdhui)
    {
        return dossier_.TauxChange(sDevise, sDeviseRef, aujourdhui);
    }

private:
    BaseSource source_;
    BaseDossier dossier_;
};

} // namespace orvane
