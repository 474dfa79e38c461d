#pragma once
// The cells of the In-silico PCR window's table: one row a product, the columns the exported
// table and the printed report have.
#include "background/POffTargetProduct.h"
#include "platform/classlib/PWR_CTableSource.h"

#include <vector>

class PProductTableSource : public PWR_CTableSource {
public:
    void SetProducts(std::vector<POffTargetProduct> shown) { products = std::move(shown); }
    const std::vector<POffTargetProduct>& GetProducts() const { return products; }

    int GetNumRows() const override { return static_cast<int>(products.size()); }
    int GetNumCols() const override;
    std::string GetCellText(int row, int column) const override;
    std::string GetColumnTitle(int column) const override;

private:
    std::vector<POffTargetProduct> products;
};
