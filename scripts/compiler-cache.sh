# Sourced by the builds of the test command: one compiler cache for build/ and the mutants'
# copy of the tree, which keeps the same layout below its own root, so that the copy's first
# build reuses what build/ compiled. Sets `cache_launcher` to the CMake argument that turns the
# cache on, or to nothing where ccache is not installed.
cache_launcher=()
if command -v ccache >/dev/null; then
    export CCACHE_DIR=${CCACHE_DIR:-$PWD/build-ccache}
    # Paths below the tree's root are hashed relative to the folder a compiler runs in, and the
    # folder itself not at all: the copy's objects then match those of build/.
    export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true
    cache_launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
