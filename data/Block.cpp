/*
 * Groups rows in a single pass, so row order alone decides which block a row without a key joins.
 */
#include "data/Block.h"

std::vector<Block> GetBlocks(const std::vector<Row>& rows, std::string_view column) {
    std::vector<Block> blocks;
    for (const Row& row : rows) {
        if (!row.ParseString(column).empty()) {
            blocks.emplace_back(row);
        } else if (!blocks.empty()) {
            blocks.back().rows.push_back(row);
        }
    }
    return blocks;
}
