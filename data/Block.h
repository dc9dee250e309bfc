#pragma once
// Rows grouped under a key column: a row with a key starts a block, the rows with an
// empty key under it join it. A Block is its first row and lists all of its rows.

#include <string_view>
#include <vector>

#include "data/Row.h"

class Block : public Row {
public:
    explicit Block(const Row& first) : Row(first) { rows.push_back(first); }

    std::vector<Row>::const_iterator begin() const { return rows.begin(); }
    std::vector<Row>::const_iterator end() const { return rows.end(); }

    std::vector<Row> rows;
};

// Groups rows into blocks by `column`; rows before the first keyed row are dropped.
std::vector<Block> GetBlocks(const std::vector<Row>& rows, std::string_view column);
