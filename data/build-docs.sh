#!/usr/bin/env bash
# Regenerates the companion documents from their sources metod.fodt and otchet.fodt with
# LibreOffice: metod.doc and otchet.doc (Word 97), which the desktop program opens, and
# metod.pdf and otchet.pdf, which the browser page opens. Run it after editing a source or a
# figure, and commit the sources and the generated files together: building and running the
# program never need LibreOffice, and the tests `docs_*_matches_source` fail while a .doc or a
# .pdf is stale.
#
#   bash data/build-docs.sh            both documents
#   bash data/build-docs.sh metod      just one
#
# Needs soffice (Debian: libreoffice-writer-nogui) and python3.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
docs=("$@")
((${#docs[@]})) || docs=(metod otchet metod-en otchet-en)

command -v soffice >/dev/null || {
    echo "build-docs.sh: soffice not found; install libreoffice-writer-nogui" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A profile of our own, so that the user's LibreOffice settings and a running instance
# neither change nor block the conversion.
profile="file://$work/profile"

for doc in "${docs[@]}"; do
    source="$here/$doc.fodt"
    [[ -f "$source" ]] || { echo "build-docs.sh: no $source" >&2; exit 1; }
    python3 "$here/fodt.py" embed "$source" "$work/$doc.fodt"
    for format in 'doc:MS Word 97' 'pdf:writer_pdf_Export'; do
        suffix=${format%%:*}
        soffice -env:UserInstallation="$profile" --headless --norestore \
            --convert-to "$format" --outdir "$work/out" "$work/$doc.fodt" >/dev/null 2>&1
        [[ -s "$work/out/$doc.$suffix" ]] || {
            echo "build-docs.sh: LibreOffice did not convert $doc.fodt to $suffix" >&2
            exit 1
        }
        mv "$work/out/$doc.$suffix" "$here/$doc.$suffix"
        echo "data/$doc.$suffix"
    done
done
