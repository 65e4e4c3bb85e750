#!/usr/bin/env bash
# Redraws the application icon and the four help-page illustrations in app/res/.
# Needs ImageMagick and the WenQuanYi font (scripts/setup installs both).
set -euo pipefail
cd "$(dirname "$0")/../app/res"
font=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc

convert -size 256x256 xc:none \
  -fill '#3379B5' -draw 'roundrectangle 8,8 248,248 52,52' \
  -fill '#80E000' -draw 'circle 128,128 128,52' \
  -fill white -font "$font" -pointsize 128 -gravity center -annotate +0+4 'C' \
  -define icon:auto-resize=48,32,16 corvelle.ico

# illustration NAME WIDTH HEIGHT STEP CAPTION COLOUR
illustration() {
  convert -size "$2x$3" gradient:'#FFFFFF'-"$6" \
    -fill '#FFFFFFCC' -stroke '#3379B5' -strokewidth 2 \
    -draw "roundrectangle 10,10 $(( $2 - 11 )),$(( $3 - 11 )) 14,14" \
    -stroke none -fill '#3379B5' -draw "circle 40,40 40,22" \
    -fill white -font "$font" -pointsize 22 -gravity northwest -annotate +33+26 "$4" \
    -fill '#204060' -pointsize 20 -gravity center -annotate +0+10 "$5" \
    -quality 88 "$1"
}
illustration illustration1.jpg 295 256 1 '登录卖家中心' '#CFE4F7'
illustration illustration2.jpg 268 269 2 '创建店铺优惠券' '#D8F5C8'
illustration illustration3.jpg 452 255 3 '复制优惠券领取链接' '#FBE7C6'
illustration illustration4.jpg 453 186 4 '生成并复制店铺代码' '#F3D3E4'
