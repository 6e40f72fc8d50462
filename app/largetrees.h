#pragma once
// Building and freeing Qt DOM trees of millions of nodes, as Apply does
// with a host's settings at their bound. glibc keeps the small blocks a
// tree frees in its fast bins, unmerged, until the next large allocation
// sorts them all, scattered as they are by then: that took longer than
// building the tree. While a LargeTrees lives, a small block is merged
// with its free neighbours as it is freed, in about the order the tree made
// them. What is allocated, and when it is freed, does not change.
class LargeTrees
{
public:
    LargeTrees();
    ~LargeTrees();
    LargeTrees(const LargeTrees &) = delete;
    LargeTrees &operator=(const LargeTrees &) = delete;
};
