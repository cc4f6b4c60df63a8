# Sourced by the scripts: when the set-up installed a Node into .node/ (the machine's
# was too old for the page), that one comes first on PATH.
node_home="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/.node"
if [ -x "$node_home/bin/node" ]; then
  case ":$PATH:" in
    *":$node_home/bin:"*) ;;
    *) export PATH="$node_home/bin:$PATH" ;;
  esac
fi
