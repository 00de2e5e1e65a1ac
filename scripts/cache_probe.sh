# Sourced by scripts/test.sh and scripts/fuzz.sh.
#
# Precompiled headers make a build from nothing much faster, but what the
# compiler cache holds cannot be used with them. So a few sources are compiled
# without them first: when the cache has them all, it is warm for these sources
# and the build goes on without; otherwise with.
#
#   cache_is_warm <build-folder> <target>
# compiles the first four sources of <target> in <build-folder>, configured
# without precompiled headers, and succeeds when the cache had all four. The
# probe only reads the cache: were its sources stored, the next clone after a
# cold run would find them, take the cache for warm and build everything else
# with neither the cache nor precompiled headers.
cache_is_warm() {
    local dir=$1 target=$2
    local probe=$PWD/$dir/ccache-probe.log sample
    command -v ccache > /dev/null || return 1
    # A cache switched off or empty (a first build, CI's clean machine) cannot
    # be warm: the sample would be compiled twice for nothing.
    [ -z "${CCACHE_DISABLE+set}" ] || return 1
    [ "$(ccache --print-stats 2> /dev/null | awk '$1 == "files_in_cache" { print $2 }')" != 0 ] ||
        return 1
    rm -f "$probe" && : > "$probe"
    mapfile -t sample < <(ninja -C "$dir" -t targets all |
        grep -o "^[^:]*/CMakeFiles/$target\.dir/[^:]*\.cpp\.o" | grep -v _autogen | head -n 4)
    [ "${#sample[@]}" -gt 0 ] &&
        CCACHE_READONLY=1 CCACHE_STATSLOG="$probe" ninja -C "$dir" "${sample[@]}" > /dev/null &&
        [ "$(grep -c 'cache_hit' "$probe" 2> /dev/null)" -eq "${#sample[@]}" ]
}
