// The page's inflater: only fflate's inflateSync, which the build bundles
// (and tree-shakes) into the global talmivoInflate.
export { inflateSync } from 'fflate';
