# Sourced by the scripts that make a new Debian 12: prints the first Debian mirror of this
# machine's apt sources that is not the security archive, in either of apt's two formats, or
# nothing.
debian_mirror() {
    {
        sed -n 's/^URIs:[[:space:]]*//p' /etc/apt/sources.list.d/*.sources 2>/dev/null | tr ' ' '\n' || true
        sed -n 's/^deb[[:space:]]\+\(\[[^]]*\][[:space:]]\+\)\?\([^[:space:]]\+\).*/\2/p' \
            /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null || true
    } | grep -v -e '^$' -e security | head -n 1 || true
}
